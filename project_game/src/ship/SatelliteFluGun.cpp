// SatelliteFluGun: the glop and its kick, and on the clients the shot sound, the fire loop, the
// body's pulse and the gauge.
#include "SatelliteFluGun.h"

#include <algorithm>
#include <cmath>

#include "BulletFluGlop.h"
#include "EffectResources.h"
#include "GameCall.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Weapon.h"

QEL_IMPLEMENT_CLASS(SatelliteFluGun, L"_80e9e278", 0x80e9e278, SatelliteGun::staticClass(),
                    (qelFactory<SatelliteFluGun, BasicLink>))

// Registered so that every peer's registry matches; never sent (the gun base sends its own).
using RpcFluGunFire = GameCall<0xb5b53021, 3, &SatelliteGun::local_fireCall, gamecall::Vector2, gamecall::Float16>;
using RpcFluGunStart = GameCall<0x22d5078c, 3, &SatelliteGun::local_startFiringCall>;
using RpcFluGunStop = GameCall<0x9d98a2a4, 3, &SatelliteGun::local_stopFiringCall>;
GAME_REGISTER_CALL(RpcFluGunFire)
GAME_REGISTER_CALL(RpcFluGunStart)
GAME_REGISTER_CALL(RpcFluGunStop)

SatelliteFluGun::SatelliteFluGun() {
    type = 2;
    // spinUpTime keeps the base's 0.0, so the first held tick already passes the spin-up test. If
    // 0.35 s have passed since the last glop it fires at once; after that it fires one glop a
    // second.
    shotInterval = 1.0;
    refireDelay = 0.35;
    ammunition = 15;
    bodyTexture = EffectResources::texture(L"satelliteFlugun");
    ammoTexture = EffectResources::texture(L"satelliteFlugunAmmo");
    pSkin = EffectResources::frame(bodyTexture, 0);
    gauge.pSkin = EffectResources::frame(ammoTexture, 0);
    gauge.bSkipVisibility = 1;
    updateVisuals();
}

// Folds the phase into a triangle that runs 0 to 1 and back, then scales it to a frame. With 8
// frames, phase 0.25 and phase 0.75 both give 0.5 × 8 = frame 4, and phase 1.0 gives frame 0. The
// clamp keeps the result in 0..frames−1, and frames of 0 or less give 0.
int32_t SatelliteFluGun::pulseFrame(float phase, int32_t frames) {
    const float pulse = phase < 0.5f ? 2.0f * phase : 2.0f * (1.0f - phase);
    return std::max(0, std::min(frames - 1, static_cast<int32_t>(pulse * static_cast<float>(frames))));
}

void SatelliteFluGun::netPostReplicate() {
    SatelliteGun::netPostReplicate();
    // shotsFired has just arrived with the replicated state, so the gauge is redrawn to match it
    // on a joining client.
    showGauge(gauge, ammoTexture);
}

void SatelliteFluGun::local_fire(Vector where, float depth, float angle) {
    // The base runs first, so shotsFired already counts this glop when the gauge is redrawn below.
    SatelliteGun::local_fire(where, depth, angle);
    BulletFluGlop* glop = registerNew(new BulletFluGlop(), "local_fire", "SatelliteFluGun", __LINE__);
    // The glop starts 20 units ahead along the facing: at angle 0 it is 20 to the right of where.
    const Vector at(where.x + 20.0f * std::cos(angle), where.y + 20.0f * std::sin(angle), 0.0f);
    glop->launch(getPlayerOwner(), at, depth, angle, kGlopSpeed);
    QelBase::rpcNetConstruct(glop);
    QelBase::rpcNetPostConstruct(glop);
    QelBase::rpcAddChild(Weapon::shotLayer(), glop);
    recoil(-8.0f, 2.0f);
    clientOnly([&] {
        showGauge(gauge, ammoTexture);
        playSoundAt(EffectResources::sound(L"satelliteFluGunFire"), where, depth, -0.25f, 0.25f);
    });
}

void SatelliteFluGun::local_startFiring() {
    clientOnly([&] {
        fireLoop.play(EffectResources::sound(L"satelliteFluGunFireLoop"), position, position.z, 1.0f, 1.0f, 0.0);
        bFiringDisplay = 1;
    });
}

void SatelliteFluGun::local_stopFiring() {
    clientOnly([&] {
        bFiringDisplay = 0;
        fireLoop.stop(0.25);
    });
}

void SatelliteFluGun::tick(double total, double dt) {
    SatelliteGun::tick(total, dt);
    clientOnly([&] {
        pulsePhase += static_cast<float>(dt);
        // While firing, the phase wraps round so the body keeps pulsing. Otherwise it runs on up
        // to 1.0 and holds there, finishing the pulse and resting on frame 0.
        pulsePhase = bFiringDisplay ? std::fmod(pulsePhase, 1.0f) : std::min(pulsePhase, 1.0f);
        Skin* s = EffectResources::frame(bodyTexture, pulseFrame(pulsePhase, EffectResources::frameCount(bodyTexture)));
        // The skin is reset only when the frame exists and differs from the current one.
        if (s && s != pSkin) setTransform(s, nullptr, nullptr, nullptr, nullptr);
        placeGauge(gauge);
        // The loop follows the satellite every tick, because play only set its start position.
        fireLoop.setPosition(true, position, position.z);
    });
}

void SatelliteFluGun::render() {
    SatelliteGun::render();
    gauge.render();
}
