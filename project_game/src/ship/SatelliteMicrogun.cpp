// SatelliteMicrogun: the shot from the barrel in turn, its kick, and on the clients the barrel
// spin, the muzzle flash, the odd spark, the gauge and the spin and fire sounds.
#include "SatelliteMicrogun.h"

#include <algorithm>
#include <cmath>

#include "BulletMicrogun.h"
#include "ClientEffects.h"
#include "EffectResources.h"
#include "EffectSparks.h"
#include "GameCall.h"
#include "GameController.h"
#include "Packet.h"
#include "Qel.h"
#include "RequireRegistrations.h"
#include "RoleBlocks.h"
#include "Weapon.h"

QEL_IMPLEMENT_CLASS(SatelliteMicrogun, L"_cad4662b", 0xcad4662b, SatelliteGun::staticClass(),
                    (qelFactory<SatelliteMicrogun, BasicLink>))

// The class's own copies of the gun calls: registered so that every peer's registry matches,
// never sent (the gun base sends its own).
using RpcMicrogunFire = GameCall<0x5c7a24b4, 3, &SatelliteGun::local_fireCall, gamecall::Vector2, gamecall::Float16>;
using RpcMicrogunPressed = GameCall<0x298b9f8a, 3, &SatelliteGun::local_triggerPressedCall>;
using RpcMicrogunReleased = GameCall<0x73ce8e50, 3, &SatelliteGun::local_triggerReleasedCall>;
using RpcMicrogunStart = GameCall<0x6dccb8bf, 3, &SatelliteGun::local_startFiringCall>;
using RpcMicrogunStop = GameCall<0xfcf57977, 3, &SatelliteGun::local_stopFiringCall>;
GAME_REGISTER_CALL(RpcMicrogunFire)
GAME_REGISTER_CALL(RpcMicrogunPressed)
GAME_REGISTER_CALL(RpcMicrogunReleased)
GAME_REGISTER_CALL(RpcMicrogunStart)
GAME_REGISTER_CALL(RpcMicrogunStop)

namespace {
constexpr float kMicrogunPi = 3.1415927f;

// Rotates v in the plane by angle, keeping z: (10, 4) at a quarter turn becomes (−4, 10).
Vector turned(Vector v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return Vector(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}
}  // namespace

SatelliteMicrogun::SatelliteMicrogun() {
    type = 0;
    // The trigger must be held 0.75 s before the first shot. The spin-up sound and barrel
    // animation already start with the pressed call.
    spinUpTime = 0.75;
    shotInterval = 0.095;
    refireDelay = 0.1;
    ammunition = 125;
    bodyTexture = EffectResources::texture(L"satelliteMicrogun");
    ammoTexture = EffectResources::texture(L"satelliteMicrogunAmmo");
    pSkin = EffectResources::frame(bodyTexture, 0);
    gauge.pSkin = EffectResources::frame(ammoTexture, 0);
    gauge.bSkipVisibility = 1;
    muzzle.pSkin = EffectResources::skin(L"satelliteMicrogunMuzzle:0");
    muzzle.bSkipVisibility = 1;
    // frameInterval starts at 0.025 s a frame. flash starts at 0, so no muzzle is drawn.
    frameInterval.set(0.025f);
    flash.set(0.0f);
    updateVisuals();
}

float SatelliteMicrogun::barrelOffset(int32_t counter) {
    const int32_t b = counter % 4 - 1;
    return b == 2 ? 0.0f : 4.0f * static_cast<float>(b);
}

void SatelliteMicrogun::netSerializeChildren(Packet* packet) {
    SatelliteGun::netSerializeChildren(packet);
    packet->doVarint(&barrelCounter);
    // barrelCounter travels so a joining peer fires from the same barrel. A negative count would
    // give a remainder below 0 and an offset of −8, so it marks the packet broken.
    if (packet->isReading() && barrelCounter < 0) packet->markBroken();
}

void SatelliteMicrogun::netPostReplicate() {
    SatelliteGun::netPostReplicate();
    showGauge(gauge, ammoTexture);
}

void SatelliteMicrogun::local_fire(Vector where, float depth, float angle) {
    SatelliteGun::local_fire(where, depth, angle);
    // The barrel is read before barrelCounter steps on, so the first shot leaves from −4.
    const float lateral = barrelOffset(barrelCounter);
    BulletMicrogun* bullet = registerNew(new BulletMicrogun(), "local_fire", "SatelliteMicrogun", __LINE__);
    // The offset is in the satellite's frame and is then turned: at angle 0 and counter 0 the
    // bullet starts at where plus (10, −4).
    const Vector at = where + turned(Vector(10.0f, lateral, 0.0f), angle);
    bullet->launch(getPlayerOwner(), Vector(at.x, at.y, 0.0f), depth, angle, kBulletSpeed);
    QelBase::rpcNetConstruct(bullet);
    QelBase::rpcNetPostConstruct(bullet);
    QelBase::rpcAddChild(Weapon::shotLayer(), bullet);
    recoil(-8.0f, 4.0f);
    barrelCounter += 1;
    clientOnly([&] {
        showGauge(gauge, ammoTexture);
        // The flash sits 20 ahead on the same barrel, in the satellite's own frame; tick applies
        // Xform to it.
        const Vector flashAt(20.0f, lateral, 0.0f);
        muzzle.setTransform(nullptr, &flashAt, nullptr, nullptr, nullptr);
        // The flash starts at 0.75 plus half a client-side random draw, and the interpolator runs
        // it down to 0.
        flash.set(0.75f + 0.5f * ClientEffects::random01());
        flash.setTarget(0.0f, 0.0f);
        // Sparks appear only with effects detail on and when nextRandom() is a multiple of 10.
        // They start at the flash's place, turned to world space.
        if (ClientEffects::detailOn() && nextRandom() % 10 == 0) {
            const Vector p = where + turned(Vector(20.0f, lateral, 0.0f), angle);
            ClientEffects::add(ClientEffects::bottomLayer(),
                               new EffectSparks(EffectResources::skin(L"sparkB:0"), 1, p.x, p.y, depth, angle,
                                                kMicrogunPi / 4.0f, 50.0f, 100.0f, 0.5f, 1.0f, 8.0));
        }
    });
}

void SatelliteMicrogun::local_triggerPressed() {
    clientOnly([&] {
        // Pressed starts the barrels turning at the fast 0.025 s a frame, even before any shot.
        spinState = SPIN_UP;
        spinLoop.play(EffectResources::sound(L"satelliteMicrogunSpinUp"), position, position.z, 1.0f, 1.0f, 0.0);
        frameInterval.setTarget(0.025f, 0.0f);
    });
}

void SatelliteMicrogun::local_triggerReleased() {
    clientOnly([&] {
        // When the trigger is let go mid-burst, the server sends released before stop, so the
        // state ends at SPIN_DOWN and the barrels wind down. A release during spin-up leaves them
        // still at once.
        spinState = SPIN_STILL;
        spinLoop.stop(0.25);
    });
}

void SatelliteMicrogun::local_startFiring() {
    clientOnly([&] {
        fireLoop.play(EffectResources::sound(L"satelliteMicrogunFireLoop"), position, position.z, 1.0f, 1.0f, 0.0);
        spinState = SPIN_FIRING;
    });
}

void SatelliteMicrogun::local_stopFiring() {
    clientOnly([&] {
        spinState = SPIN_DOWN;
        // Slows the frames towards 0.1 s each; tick moves to SPIN_STILL once this change has
        // finished.
        frameInterval.setTarget(0.1f, 0.0f);
        fireLoop.stop(0.25);
        playSoundAt(EffectResources::sound(L"satelliteMicrogunSpinDown"), position, position.z, 0.0f, 0.0f);
    });
}

void SatelliteMicrogun::tick(double total, double dt) {
    SatelliteGun::tick(total, dt);
    clientOnly([&] {
        if (spinState != SPIN_STILL) {
            frameInterval.update(total, dt);
            frameTimer += dt;
            // currentInterval picks up the interpolated value only on a frame step, so a new speed
            // takes hold one frame later. Its start of 0.001 makes the first tick step at once.
            if (frameTimer >= currentInterval) {
                frameTimer = 0.0;
                currentInterval = frameInterval.value;
                const int32_t n = std::max(1, EffectResources::frameCount(bodyTexture));
                barrelFrame = (barrelFrame + 1) % n;
            }
            if (spinState == SPIN_DOWN && frameInterval.progress >= 1.0f) spinState = SPIN_STILL;
            Skin* s = EffectResources::frame(bodyTexture, barrelFrame);
            if (s && s != pSkin) setTransform(s, nullptr, nullptr, nullptr, nullptr);
        }
        if (flash.value > 0.0f) {
            const float v = std::min(1.0f, std::max(0.0f, flash.value));
            // The top byte takes the clamped flash as 0..255, while the lower three bytes keep the
            // colour. The scale uses the unclamped value.
            muzzle.color = (muzzle.color & 0x00ffffffu) | (static_cast<UColor>(255.0f * v) << 24);
            muzzle.scale = Vector(flash.value, flash.value, 1.0f);
            muzzle.setPostXform(Xform);
            // The flash is updated after its drawing values are set, so it shows its full start
            // size on the first tick.
            flash.update(total, dt);
        }
        placeGauge(gauge);
        fireLoop.setPosition(true, position, position.z);
    });
}

void SatelliteMicrogun::render() {
    // The muzzle is drawn before the body, and only while the flash lasts.
    if (flash.value > 0.0f) muzzle.render();
    SatelliteGun::render();
    gauge.render();
}
