// EffectSupernovaPlanet: the warped surface, the corona and the rays.
#include "EffectSupernovaPlanet.h"

#include "Corona.h"
#include "EffectLightshard.h"
#include "EffectRandom.h"
#include "EffectResources.h"
#include "GridWarp.h"

namespace {
constexpr float kEffectSupernovaPlanetPi = 3.1415927f;
}

// Given a Quad source, the skin becomes an owned 8×8 GridWarp over it; otherwise pSkin is left
// unchanged. The position is set before the corona is built because the corona copies it.
EffectSupernovaPlanet::EffectSupernovaPlanet(Vector where, float depth) {
    bSkipVisibility = 1;
    if (Quad* source = dynamic_cast<Quad*>(EffectResources::skin(L"supernovaPlanet:0"))) {
        bOwnsSkin = true;
        pSkin = new GridWarp(source, 8, 8);
    }
    position = Vector(where.x, where.y, depth);
    updateVisuals();
    corona = new Corona(EffectResources::skin(L"godcorona2:0"), 0.0f, 4.0);
    const Vector size(2.0f, 2.0f, 1.0f);
    corona->setTransform(nullptr, &position, nullptr, &size, nullptr);
    corona->color = 0xff0040ffu;
    // The corona joins the child list, the same list that spawnShard appends rays to.
    addTail(corona);
}

void EffectSupernovaPlanet::tick(double total, double dt) {
    // The warp is driven by the total clock rather than by dt; its first argument grows by 4 per
    // second.
    if (GridWarp* grid = dynamic_cast<GridWarp*>(pSkin)) grid->warp(4.0 * total, 2.0f, 4.0f * kEffectSupernovaPlanetPi, 2.0f * kEffectSupernovaPlanetPi);
    Renderable::tick(total, dt);
}

// Each ray is moved from the origin to the planet's position and given a random direction over a
// full turn before updateVisuals runs. It then becomes another child.
void EffectSupernovaPlanet::spawnShard(float length) {
    EffectLightshard* ray = new EffectLightshard(Vector(), 0.0f, length, 1.0);
    ray->color = 0xff0080ffu;
    ray->rotation.z = 2.0f * kEffectSupernovaPlanetPi * EffectRandom::unit();
    ray->position = position;
    ray->updateVisuals();
    addTail(ray);
}

// QelBase::render runs before the planet's own draw, so whatever it draws lies under the planet.
void EffectSupernovaPlanet::render() {
    QelBase::render();
    Renderable::render();
}
