// ChickRig: the chick bosses' parts, pose, feathers and death look.
#include "ChickRig.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ClientEffects.h"
#include "CollisionCircle.h"
#include "EffectBurst.h"
#include "EffectFeathers.h"
#include "EffectFlash.h"
#include "EffectResources.h"
#include "EffectRing.h"
#include "Enemy.h"
#include "GameController.h"
#include "GameObject.h"
#include "Navigator.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "QuadStrip.h"
#include "RequireRegistrations.h"
#include "Skin.h"
#include "SoundGroup.h"
#include "Texture.h"
#include "TimeKeeper.h"

namespace {
constexpr float kRigPi = 3.14159265358979323846f;

// With no engine or time keeper the clock reads 0. feathersOnHit then sees 0 ≤ 0 + FEATHER_GAP on
// a fresh rig and makes no feathers.
double rigClock() { return theEngine && theEngine->timeKeeper ? theEngine->timeKeeper->getTime() : 0.0; }

// The resource key is the rig's name with the part suffix appended.
UString rigPart(const wchar_t* name, const wchar_t* part) { return UString(name) + part; }
}  // namespace

ChickRig::ChickRig(const wchar_t* name, bool bWithOverlay) : bOverlay(bWithOverlay) {
    body.pSkin = ClientEffects::skin(rigPart(name, L"Body:0"));
    if (bOverlay) bodyOverlay.pSkin = ClientEffects::skin(rigPart(name, L"Body:1"));
    // Each segment lies between two vertex pairs, hence segments + 1 below. With detail on that is
    // 16 segments and 17 pairs.
    const int32_t segments = ClientEffects::detailOn() ? 16 : 8;
    for (Renderable* holder : {&limbStrip, &limbStripMirrored}) {
        QuadStrip* s = new QuadStrip();
        s->pairCount = segments + 1;
        s->setSkin(ClientEffects::quad(rigPart(name, L"Limbs:2")));
        s->setBentOrigin(4);
        holder->pSkin = s;
        // Each holder is marked as owning the QuadStrip made for it here.
        holder->bOwnsSkin = true;
    }
    // The mirror flips the second strip in x. One bend value, set on both strips in animate, then
    // moves the wings symmetrically about the body's centre.
    limbStripMirrored.scale = Vector(-1.0f, 1.0f, 1.0f);
    limb0.pSkin = ClientEffects::skin(rigPart(name, L"Limbs:0"));
    limb1.pSkin = ClientEffects::skin(rigPart(name, L"Limbs:1"));
    headFrames = EffectResources::texture(rigPart(name, L"Head"));
    // Where the parts sit on the body (in the body's units): the wings at its shoulders, the legs
    // at its hips, the head on top.
    limbStrip.position = Vector(30.0f, 0.0f, 0.0f);
    limbStripMirrored.position = Vector(-30.0f, 0.0f, 0.0f);
    limb0.position = Vector(-18.0f, -46.0f, 0.0f);
    limb1.position = Vector(18.0f, -46.0f, 0.0f);
    head.position = Vector(0.0f, 40.0f, 0.0f);
}

// The cast holds only for limbStrip and limbStripMirrored, whose pSkin the constructor sets to a
// QuadStrip.
QuadStrip* ChickRig::strip(Renderable& holder) { return static_cast<QuadStrip*>(holder.pSkin); }

// At phase 0 the factor is 1 + 1/32. The flinch term is zero at flinch 0, 0.5 and 1, and peaks at
// flinch 0.125 with +0.00625.
float ChickRig::squashAt(float phase, float flinch) {
    const float c = std::cos(2.0f * kRigPi * phase);
    return 1.0f + c / 32.0f + std::sin(4.0f * kRigPi * flinch) * flinch * 0.05f;
}

// At phase 0 the offset is -16, the bottom of the bob, and at phase 0.5 it is +16. Together with
// squashAt, the rig is widest at the bottom.
float ChickRig::bobOffsetAt(float phase) { return -16.0f * std::cos(2.0f * kRigPi * phase); }

// (c·0.5 + 0.5) runs from 0 to 1, so without a flinch the bend spans -pi/4 at phase 0.5 to 5pi/16
// at phase 0. A flinch adds up to ±0.25·flinch, trembling with cos(64t).
float ChickRig::bendAt(float phase, float flinch, double t) {
    const float c = std::cos(2.0f * kRigPi * phase);
    return (c * 0.5f + 0.5f) * 9.0f * kRigPi / 16.0f - kRigPi / 4.0f + flinch * 0.25f * static_cast<float>(std::cos(64.0 * t));
}

// Example with 5 frames: flinch 0.4 gives f = 0.5 and frame 2, and any flinch from 0.8 up gives
// frame 4. With 0 frames, or a negative flinch, the result is 0.
int32_t ChickRig::headFrameAt(float flinch, int32_t frames) {
    const int32_t last = std::max(0, frames - 1);
    const float f = std::clamp(1.25f * flinch, 0.0f, 1.0f);
    return std::min(last, static_cast<int32_t>(f * static_cast<float>(last)));
}

void ChickRig::pose(GameObject& owner, const Navigator& navigator, float scale, float& phase, float flinch, double dt) {
    // At BOB_RATE 0.5, a dt of 0.1 advances the phase by 0.05. The floor then wraps the phase into
    // [0, 1).
    phase += BOB_RATE * static_cast<float>(dt);
    phase -= std::floor(phase);
    const float s = squashAt(phase, flinch);
    const Vector where = navigator.pos + Vector(0.0f, bobOffsetAt(phase), 0.0f);
    const Vector turned(0.0f, 0.0f, navigator.getSpriteAngle());
    // x takes the squash and y its inverse, so the area stays constant as the rig squashes.
    const Vector scaled(scale * s, scale / s, 1.0f);
    owner.setTransform(nullptr, &where, &turned, &scaled, nullptr);
}

void ChickRig::animate(float phase, float& flinch, double total, double dt) {
    const float bend = bendAt(phase, flinch, total);
    strip(limbStrip)->setBend(bend);
    strip(limbStripMirrored)->setBend(bend);
    // The legs swing an eighth of the wing bend, in opposite directions.
    limb0.rotation.z = bend / 8.0f;
    limb1.rotation.z = -bend / 8.0f;
    limb0.updateVisuals();
    limb1.updateVisuals();
    const int32_t frame = headFrameAt(flinch, EffectResources::frameCount(headFrames));
    Skin* wanted = EffectResources::frame(headFrames, frame);
    // The head is only re-skinned and refreshed when its frame changes.
    if (head.pSkin != wanted) {
        head.pSkin = wanted;
        head.updateVisuals();
    }
    // For example, flinch 0.3 with dt 0.1 becomes 0.1. The floor keeps it from going negative.
    flinch = std::max(0.0f, flinch - FLINCH_FADE * static_cast<float>(dt));
}

void ChickRig::follow(const Matrix& xform) {
    // The overlay follows too, even when the rig was built without it.
    for (Renderable* part : {&body, &bodyOverlay, &limbStrip, &limbStripMirrored, &limb0, &limb1, &head}) {
        part->setPostXform(xform);
        part->updateVisuals();
    }
}

// Draw order puts the wings and legs behind the body, the overlay over the body and the head on
// top. The head is skipped while it has no frame.
void ChickRig::render() {
    limbStrip.render();
    limbStripMirrored.render();
    limb0.render();
    limb1.render();
    body.render();
    if (bOverlay) bodyOverlay.render();
    if (head.pSkin) head.render();
}

void ChickRig::addCircles(Enemy& owner, float bodyRadius, float wingRadius) {
    struct Circle {
        Vector offset;
        float radius;
    };
    // The body circle sits 32 units below the centre and the wing circles 64 units out on either
    // side. All offsets are in the owner's units.
    const Circle circles[3] = {{Vector(0.0f, -32.0f, 0.0f), bodyRadius},
                               {Vector(64.0f, 0.0f, 0.0f), wingRadius},
                               {Vector(-64.0f, 0.0f, 0.0f), wingRadius}};
    for (const Circle& c : circles) {
        // Each circle is registered under "local_construct", since this runs during the boss's
        // construction.
        CollisionCircle* circle = registerNew(new CollisionCircle(), "local_construct", __FILE__, __LINE__);
        circle->attach(&owner, c.offset, 0.0f, c.radius);
        QelBase::rpcNetConstruct(circle);
        QelBase::rpcNetPostConstruct(circle);
        QelBase::rpcAddChild(&owner.collisionCircles, circle);
    }
}

void ChickRig::feathersOnHit(GameObject& owner, Vector where, float depth, int32_t featherKind) {
    const double now = rigClock();
    // A hit within FEATHER_GAP of the last batch makes no feathers.
    if (now <= lastFeatherTime + FEATHER_GAP) return;
    // The draw gives 0 to 2 batches with detail on and 0 to 1 without, so a hit can make none.
    // lastFeatherTime still advances in that case.
    const uint32_t bursts = nextRandom() % (ClientEffects::detailOn() ? 3u : 2u);
    // Adding pi turns the angle from the body toward the hit into the angle from the hit back into
    // the body.
    const float base = std::atan2(where.y - owner.position.y, where.x - owner.position.x) + kRigPi;
    for (uint32_t i = 0; i < bursts; ++i) {
        const float u1 = ClientEffects::random01(), u2 = ClientEffects::random01();
        // Each batch leaves within ±pi/2 of that angle, at a distance from 50 to 200.
        ClientEffects::add(ClientEffects::topLayer(), new EffectFeathers(featherKind, Vector(where.x, where.y, 0.0f), depth,
                                                                         base + u1 * kRigPi - kRigPi / 2, u2 * 150.0f + 50.0f));
    }
    lastFeatherTime = now;
}

void ChickRig::showDeath(const GameObject& owner, float s, const DeathLook& look) {
    const Vector at(owner.position.x, owner.position.y, 0.0f);
    const float z = owner.position.z;
    QelBase* top = ClientEffects::topLayer();
    QelBase* bottom = ClientEffects::bottomLayer();
    // The streak burst and the 20 feathers need detail on. The rings, flashes, sounds and shake
    // always happen.
    if (ClientEffects::detailOn()) {
        ClientEffects::add(top, new EffectBurst(nullptr, look.streaks, look.colourSet, at, z, kRigPi / 2, 2.0f * kRigPi,
                                                200.0f * s, 600.0f * s, 0.4f * s, 0.8f * s, 0.5, 0.25));
        for (int32_t i = 0; i < 20; ++i) {
            const float u1 = ClientEffects::random01(), u2 = ClientEffects::random01();
            ClientEffects::add(top, new EffectFeathers(look.featherKind, at, z, u1 * 2.0f * kRigPi, (u2 * 100.0f + 100.0f) * s));
        }
    }
    static const float sizes[3] = {500.0f, 750.0f, 1000.0f};
    static const double rates[3] = {0.5, 0.75, 1.0};
    for (int32_t i = 0; i < 3; ++i) {
        EffectRing* ring =
            new EffectRing(ClientEffects::skin(L"ringC:0"), look.rings[i], at.x, at.y, z, sizes[i] * s, 0.5, rates[i]);
        ring->rotation.z = ClientEffects::random01() * 2.0f * kRigPi;
        ClientEffects::add(bottom, ring);
    }
    ClientEffects::add(top, new EffectFlash(ClientEffects::skin(L"flareBig:0"), 0xff000080u, at.x, at.y, z, 16.0f * s, 4.0));
    ClientEffects::add(top, new EffectFlash(ClientEffects::skin(L"flareBig:0"), 0xff0040ffu, at.x, at.y, z, 12.0f * s, 4.0));
    GameObject::playSoundAt(EffectResources::sound(L"explosionFeathers"), owner.position, z, 0.0f, 0.0f);
    GameObject::playSoundAt(EffectResources::sound(L"chickBossDie"), owner.position, z, 0.0f, 0.0f);
    if (GameController* gc = GameController::find()) gc->local_shakeScreen(0.05f, 2.0f);  // this peer only: a look
}
