// SatelliteFlamethrower: the flame with its wobble and kick, and on the clients the ignition sound,
// the fire loop, the body animation and the smoke from the nozzle.
#include "SatelliteFlamethrower.h"

#include <algorithm>
#include <cmath>

#include "BulletFlamethrower.h"
#include "ClientEffects.h"
#include "EffectFlameSmoke.h"
#include "EffectResources.h"
#include "GameCall.h"
#include "Packet.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Weapon.h"

QEL_IMPLEMENT_CLASS(SatelliteFlamethrower, L"_c8e3bb17", 0xc8e3bb17, SatelliteGun::staticClass(),
                    (qelFactory<SatelliteFlamethrower, BasicLink>))

// Registered so that every peer's registry matches; never sent (the gun base sends its own).
using RpcFlamethrowerFire = GameCall<0xc4a47f20, 3, &SatelliteGun::local_fireCall, gamecall::Vector2, gamecall::Float16>;
using RpcFlamethrowerPressed = GameCall<0xfaf54ff6, 3, &SatelliteGun::local_triggerPressedCall>;
using RpcFlamethrowerStart = GameCall<0x9353a1ab, 3, &SatelliteGun::local_startFiringCall>;
using RpcFlamethrowerStop = GameCall<0xcf8cf4e3, 3, &SatelliteGun::local_stopFiringCall>;
GAME_REGISTER_CALL(RpcFlamethrowerFire)
GAME_REGISTER_CALL(RpcFlamethrowerPressed)
GAME_REGISTER_CALL(RpcFlamethrowerStart)
GAME_REGISTER_CALL(RpcFlamethrowerStop)

namespace {
constexpr float kFlamethrowerPi = 3.1415927f;
}

// Type 1 matches createByType's flamethrower. The smoke interval is fixed at construction: 0.025 s
// with detail on (40 puffs a second), otherwise 0.05 s (20 a second).
SatelliteFlamethrower::SatelliteFlamethrower() {
    type = 1;
    spinUpTime = 0.25;
    shotInterval = 0.095;
    refireDelay = 0.1;
    ammunition = 100;
    bodyTexture = EffectResources::texture(L"satelliteFlamethrower");
    ammoTexture = EffectResources::texture(L"satelliteFlamethrowerAmmo");
    pSkin = EffectResources::frame(bodyTexture, 0);
    gauge.pSkin = EffectResources::frame(ammoTexture, 0);
    gauge.bSkipVisibility = 1;
    smokeInterval = ClientEffects::detailOn() ? 0.025 : 0.05;
    updateVisuals();
}

// A small angle in radians that swings with the flame count. Count 0 gives 0.05, count 1 about
// 0.027, and count 3 about -0.049.
float SatelliteFlamethrower::wobble(int32_t count) { return 0.05f * std::cos(static_cast<float>(count)); }

// The count is replicated so that peers agree on the next flame's wobble. A negative count breaks
// the packet.
void SatelliteFlamethrower::netSerializeChildren(Packet* packet) {
    SatelliteGun::netSerializeChildren(packet);
    packet->doVarint(&flameCounter);
    if (packet->isReading() && flameCounter < 0) packet->markBroken();
}

void SatelliteFlamethrower::netPostReplicate() {
    SatelliteGun::netPostReplicate();
    showGauge(gauge, ammoTexture);
}

// Each shot first does the gun base's firing work. It then launches a flame for the owner at the
// given place and depth, aimed at the angle plus the wobble, and adds it to the shot layer. The
// count rises only after the launch, so the next shot wobbles differently.
void SatelliteFlamethrower::local_fire(Vector where, float depth, float angle) {
    SatelliteGun::local_fire(where, depth, angle);
    BulletFlamethrower* flame =
        registerNew(new BulletFlamethrower(), "local_fire", "SatelliteFlamethrower", __LINE__);
    flame->launch(getPlayerOwner(), Vector(where.x, where.y, 0.0f), depth, angle + wobble(flameCounter));
    QelBase::rpcNetConstruct(flame);
    QelBase::rpcNetPostConstruct(flame);
    QelBase::rpcAddChild(Weapon::shotLayer(), flame);
    // Kicks the satellite 2 units back along its ship's facing, eased home at speed 4.
    recoil(-2.0f, 4.0f);
    flameCounter += 1;
    clientOnly([&] { showGauge(gauge, ammoTexture); });
}

void SatelliteFlamethrower::local_triggerPressed() {
    clientOnly([&] {
        playSoundAt(EffectResources::sound(L"satelliteFlamethrowerFire"), position, position.z, -0.1f, 0.1f);
    });
}

void SatelliteFlamethrower::local_startFiring() {
    clientOnly([&] {
        fireLoop.play(EffectResources::sound(L"satelliteFlamethrowerFireLoop"), position, position.z, 1.0f, 1.0f, 0.0);
        bFiringDisplay = 1;
    });
}

void SatelliteFlamethrower::local_stopFiring() {
    clientOnly([&] {
        bFiringDisplay = 0;
        fireLoop.stop(0.5);
    });
}

// On clients only, while the firing display is on, the body steps to its next frame every
// animationInterval and smoke leaves the nozzle every smokeInterval.
void SatelliteFlamethrower::tick(double total, double dt) {
    SatelliteGun::tick(total, dt);
    clientOnly([&] {
        if (bFiringDisplay) {
            animationTimer += dt;
            if (animationTimer >= animationInterval) {
                animationTimer = 0.0;
                // max(1, …) keeps the modulo defined for a texture that has no frames.
                animationFrame = (animationFrame + 1) % std::max(1, EffectResources::frameCount(bodyTexture));
                Skin* s = EffectResources::frame(bodyTexture, animationFrame);
                if (s && s != pSkin) setTransform(s, nullptr, nullptr, nullptr, nullptr);
            }
            smokeTimer += dt;
            if (smokeTimer >= smokeInterval) {
                smokeTimer = 0.0;
                const float c = std::cos(direction), s = std::sin(direction);
                // The nozzle is 20 units ahead along the facing: at direction 0, from (100, 50),
                // it sits at (120, 50).
                const Vector nozzle(position.x + 20.0f * c, position.y + 20.0f * s, 0.0f);
                ClientEffects::add(ClientEffects::bottomLayer(),
                                   new EffectFlameSmoke(1, nozzle, position.z, 300.0f, 350.0f,
                                                        direction + wobble(flameCounter), kFlamethrowerPi / 32.0f, 1.0,
                                                        1.5, 0.75f, 1.25f));
            }
        }
        // The gauge and the fire loop follow the satellite every frame, whether it is firing or
        // not.
        placeGauge(gauge);
        fireLoop.setPosition(true, position, position.z);
    });
}

void SatelliteFlamethrower::render() {
    // The gauge is drawn after the body, so it lies on top of it.
    SatelliteGun::render();
    gauge.render();
}
