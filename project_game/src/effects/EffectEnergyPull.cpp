// EffectEnergyPull: the types' looks, spawning, growth and the drawing order.
#include "EffectEnergyPull.h"

#include <algorithm>
#include <cmath>

#include "ClientEffects.h"
#include "EffectEnergyPullParticle.h"
#include "EffectRandom.h"

namespace {
// A full turn in radians; each new streak's direction is drawn uniformly over it.
constexpr float kEnergyPullTwoPi = 6.28318530717958647692f;
}

// Each of the types 0 to 2 has its own streak skin. Any other type gives null, and that null is
// handed to every streak the pull spawns.
Skin* EffectEnergyPull::particleSkin(int32_t type) {
    switch (type) {
    case 0: return ClientEffects::skin(L"energyPull:0");
    case 1: return ClientEffects::skin(L"energyPull:1");
    case 2: return ClientEffects::skin(L"energyPull:2");
    default: return nullptr;
    }
}

// The range check keeps the index inside the three-entry table. Any other type falls back to the
// last value.
UColor EffectEnergyPull::ownColour(int32_t type) {
    const UColor colours[] = {0xffffc000u, 0xff0000ffu, 0xff000000u};
    return type >= 0 && type <= 2 ? colours[type] : 0xffffffffu;
}

UColor EffectEnergyPull::glowColour(int32_t type) {
    const UColor colours[] = {0xffff8000u, 0xff0040ffu, 0xff000000u};
    return type >= 0 && type <= 2 ? colours[type] : 0xffffffffu;
}

// The centre keeps z at 0 and the depth is held apart in z. The core and the glow share one flare
// skin and start at scale (0, 0, 1), so both are invisible until tick grows them.
EffectEnergyPull::EffectEnergyPull(int32_t type, Vector where, float depth, double newSpawnRate, float newSize,
                                   double newGrowRate)
    : centre(where.x, where.y, 0.0f), z(depth), size(newSize), growRate(newGrowRate), spawnRate(newSpawnRate) {
    bSkipVisibility = 1;
    glow.bSkipVisibility = 1;
    particleTexture = particleSkin(type);
    const Vector at(centre.x, centre.y, z);
    const Vector none(0.0f, 0.0f, 1.0f);
    setTransform(ClientEffects::skin(L"flareBig:0"), &at, nullptr, &none, nullptr);
    glow.setTransform(ClientEffects::skin(L"flareBig:0"), &at, nullptr, &none, nullptr);
    color = ownColour(type);
    glow.color = glowColour(type);
}

// The limit is (age * spawnRate + 1)^2, floored and capped at MAXPARTICLES. With spawnRate 2: age
// 0 gives 1, age 1.5 gives 16, and age 3.5 gives 64, which is capped to 50.
int32_t EffectEnergyPull::particleLimit(double age) const {
    const double grown = age * spawnRate + 1.0;
    return static_cast<int32_t>(std::min(std::floor(grown * grown), static_cast<double>(MAXPARTICLES)));
}

// The children are counted on every tick. At most one streak is added per tick, so the count lags
// behind the limit when frames are slow.
void EffectEnergyPull::tick(double total, double dt) {
    int32_t count = 0;
    for (BasicLink* l = firstChild; l; l = l->next) count += 1;
    if (count < particleLimit(timeInState)) {
        // Streaks start between 75 and 150 units from the centre, times size.
        const float distance = (75.0f + 75.0f * EffectRandom::unit()) * size;
        const float direction = kEnergyPullTwoPi * EffectRandom::unit();
        addTail(new EffectEnergyPullParticle(particleTexture, centre, z, distance, direction));
    }
    Renderable::tick(total, dt);
    // Growth rises linearly and stops at 1. With growRate 0.5 the full size is reached after 2 s.
    const float grow = static_cast<float>(std::min(1.0, timeInState * growRate));
    // The core turns at one radian per second of total time and the glow turns the opposite way.
    // Their x and y rotations stay as they are.
    const Vector turn(rotation.x, rotation.y, static_cast<float>(total));
    const Vector glowTurn(glow.rotation.x, glow.rotation.y, -static_cast<float>(total));
    const Vector s(size * grow, size * grow, scale.z);
    setTransform(nullptr, nullptr, &turn, &s, nullptr);
    glow.setTransform(nullptr, nullptr, &glowTurn, &s, nullptr);
}

// The glow is drawn first, then the streaks (the children), then the core on top of both.
void EffectEnergyPull::render() {
    glow.render();
    QelBase::render();   // the streaks
    Renderable::render();
}
