// SatelliteRocket: the launch, and on the clients the rack's slide, fade and the rockets left.
#include "SatelliteRocket.h"

#include <algorithm>

#include "BulletRocket.h"
#include "EffectResources.h"
#include "GameCall.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Weapon.h"

QEL_IMPLEMENT_CLASS(SatelliteRocket, L"_9d14cbcf", 0x9d14cbcf, SatelliteGun::staticClass(),
                    (qelFactory<SatelliteRocket, BasicLink>))

// Registered so that every peer's registry matches; never sent (the gun base sends its own).
using RpcRocketFire = GameCall<0x490a87d8, 3, &SatelliteGun::local_fireCall, gamecall::Vector2, gamecall::Float16>;
GAME_REGISTER_CALL(RpcRocketFire)

namespace {
// One rack slot, holding its place, scale and colour at slide 0 and at slide 1.
struct RackPlace {
    Vector from, to;
    float scaleBase, scaleSlide;
    UColor colourFrom, colourTo;
    int32_t hiddenBelow;   // hidden when fewer rockets are left
};
// The slots run rear, middle, front. Each slot's "to" values equal the next slot's "from" values,
// so as slide runs from 0 to 1 each rocket moves up one place.
const RackPlace kRack[3] = {
    {Vector(-15.0f, 10.0f, 0.0f), Vector(-10.0f, 10.0f, 0.0f), 0.0f, 0.5f, 0x00808080u, 0xff808080u, 3},
    {Vector(-10.0f, 10.0f, 0.0f), Vector(-5.0f, -10.0f, 0.0f), 0.5f, 0.25f, 0xff808080u, 0xffccccccu, 2},
    {Vector(-5.0f, -10.0f, 0.0f), Vector(0.0f, 0.0f, 0.0f), 0.75f, 0.25f, 0xffccccccu, 0xffffffffu, 1},
};

// Blends each of the four bytes on its own and truncates the result: halfway from 0x00 to 0xff
// gives 127.
UColor blend(UColor a, UColor b, float s) {
    UColor out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float x = static_cast<float>((a >> shift) & 0xffu), y = static_cast<float>((b >> shift) & 0xffu);
        out |= (static_cast<UColor>(x + (y - x) * s) & 0xffu) << shift;
    }
    return out;
}
}  // namespace

SatelliteRocket::SatelliteRocket() {
    type = 3;
    // With 999 s between held shots, a held trigger fires once. Each new press waits 3 s after the
    // last launch.
    shotInterval = 999.0;
    refireDelay = 3.0;
    ammunition = 3;
    Skin* skin = EffectResources::skin(L"satelliteRocket:0");
    for (Renderable& r : rockets) r.pSkin = skin;
    reload.set(1.0f);
}

void SatelliteRocket::local_fire(Vector where, float depth, float angle) {
    SatelliteGun::local_fire(where, depth, angle);
    BulletRocket* rocket = registerNew(new BulletRocket(), "local_fire", "SatelliteRocket", __LINE__);
    rocket->launch(getPlayerOwner(), Vector(where.x, where.y, 0.0f), depth, angle, kRocketSpeed);
    QelBase::rpcNetConstruct(rocket);
    QelBase::rpcNetPostConstruct(rocket);
    QelBase::rpcAddChild(Weapon::shotLayer(), rocket);
    // The reload restarts from 0, so the rack jumps back and slides forward again.
    reload.set(0.0f);
    reload.setTarget(1.0f, 0.0f);
    playSoundAt(EffectResources::sound(L"satelliteRocketFire"), where, depth, 0.0f, 0.0f);
}

void SatelliteRocket::placeRack(float slide) {
    // The rockets left are counted from ammunition and the shots seen on this peer. With 2 left,
    // the rear slot (hidden below 3) is hidden.
    const int32_t left = ammunition - shotsFired;
    for (int32_t i = 0; i < 3; ++i) {
        const RackPlace& k = kRack[i];
        Renderable& r = rockets[i];
        const Vector at = k.from + (k.to - k.from) * slide;
        const float sc = k.scaleBase + k.scaleSlide * slide;
        const Vector scaling(sc, sc, 1.0f);
        r.setTransform(nullptr, &at, nullptr, &scaling, &Xform);
        r.color = blend(k.colourFrom, k.colourTo, slide);
        r.bHidden = left < k.hiddenBelow;
    }
}

void SatelliteRocket::tick(double total, double dt) {
    SatelliteGun::tick(total, dt);
    clientOnly([&] {
        reload.update(total, dt);
        // The first half of the reload holds slide at 0, and the second half maps to 0..1: reload
        // 0.75 gives slide 0.5.
        placeRack(std::min(1.0f, std::max(0.0f, (reload.value - 0.5f) * 2.0f)));
    });
}

void SatelliteRocket::render() {
    SatelliteGun::render();
    for (Renderable& r : rockets) r.render();
}
