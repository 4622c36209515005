// SatelliteGun: the server's trigger rhythm (spin-up, interval, refire delay), the shot count and
// the retirement after the last round, and the ammunition gauge rule the guns share.
#include "SatelliteGun.h"

#include <algorithm>
#include <cmath>

#include "EffectResources.h"
#include "GameCall.h"
#include "GameController.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "RoleBlocks.h"

QEL_IMPLEMENT_CLASS(SatelliteGun, L"_12247f6c", 0x12247f6c, Satellite::staticClass(), (qelFactory<SatelliteGun, BasicLink>))

using RpcGunFire = GameCall<0x154c1b15, 3, &SatelliteGun::local_fireCall, gamecall::Vector2, gamecall::Float16>;
using RpcGunPressed = GameCall<0x4d43de6b, 3, &SatelliteGun::local_triggerPressedCall>;
using RpcGunReleased = GameCall<0xc42cb1f1, 3, &SatelliteGun::local_triggerReleasedCall>;
using RpcGunStart = GameCall<0xb8ff9800, 3, &SatelliteGun::local_startFiringCall>;
using RpcGunStop = GameCall<0xefb8f498, 3, &SatelliteGun::local_stopFiringCall>;
GAME_REGISTER_CALL(RpcGunFire)
GAME_REGISTER_CALL(RpcGunPressed)
GAME_REGISTER_CALL(RpcGunReleased)
GAME_REGISTER_CALL(RpcGunStart)
GAME_REGISTER_CALL(RpcGunStop)

SatelliteGun::SatelliteGun() { kind = 1; }

// Needs a dock, an owner whose ship passes canFire(false), and the owner's alt-fire held. Any
// missing link counts as a released trigger.
bool SatelliteGun::isTriggerHeld() const {
    if (!dock) return false;
    PlayerInfo* p = playerOwner.get();
    PlayerObject* ship = p ? p->ship.get() : nullptr;
    return ship && ship->canFire(false) && p->bAltFireHeld;
}

void SatelliteGun::tick(double total, double dt) {
    // The calls go out before the satellite's own step, where a client runs them too.
    serverOnly([&] {
        // A gun that has retired after its last round sends no further calls.
        if (bMarkedForDeletion) return;
        const bool wasFiring = bFiring;
        // bFiring is cleared each tick and set again only when a shot path runs. A tick that ends
        // firing therefore sees wasFiring true and bFiring false, and sends stop.
        bFiring = false;
        if (isTriggerHeld()) {
            // A triggerTime of 0 marks the first held tick, so pressed goes out once per hold.
            if (triggerTime == 0.0) triggerPressed();
            triggerTime += dt;
            if (triggerTime >= spinUpTime) {
                if (wasFiring) {
                    bFiring = true;
                    timeSinceShot += dt;
                    // timeSinceShot is reset to 0 rather than reduced, so shots land on whole
                    // ticks. At 60 ticks a second (dt about 0.0167), the microgun's 0.095 s takes
                    // 6 ticks, giving a shot every 0.1 s.
                    if (timeSinceShot >= shotInterval) shot(total);
                } else if (total >= lastShotTime + refireDelay) {
                    bFiring = true;
                    timeSinceShot = 0.0;
                    startFiring();
                    shot(total);
                }
            }
        } else {
            // On letting go mid-burst, released goes out here before the stop call below.
            if (triggerTime > 0.0) triggerReleased();
            triggerTime = 0.0;
        }
        if (wasFiring && !bFiring) stopFiring();
    });
    Satellite::tick(total, dt);
}

void SatelliteGun::shot(double total) {
    fire();
    lastShotTime = total;
    timeSinceShot = 0.0;
}

void SatelliteGun::netSerializeChildren(Packet* packet) {
    Satellite::netSerializeChildren(packet);
    packet->doVarint(&shotsFired);
    // The count read from the packet must lie in 0..ammunition, where ammunition comes from this
    // peer's constructor. Any other value marks the packet broken.
    if (packet->isReading() && (shotsFired < 0 || shotsFired > ammunition)) packet->markBroken();
}

void SatelliteGun::fire() {
    // Only x, y and the facing travel; local_fireCall gives every peer z and depth 0.
    RpcGunFire::send(this, Vector(position.x, position.y, 0.0f), direction);
}
void SatelliteGun::triggerPressed() { RpcGunPressed::send(this); }
void SatelliteGun::triggerReleased() { RpcGunReleased::send(this); }
void SatelliteGun::startFiring() { RpcGunStart::send(this); }
void SatelliteGun::stopFiring() { RpcGunStop::send(this); }

void SatelliteGun::local_fireCall(Vector where, float angle) {
    if (!std::isfinite(where.x) || !std::isfinite(where.y) || !std::isfinite(angle)) {
        where = position;
        angle = direction;
    }
    local_fire(Vector(where.x, where.y, 0.0f), 0.0f, angle);
}

void SatelliteGun::local_fire(Vector, float, float) {
    // Runs on every peer, so each peer keeps its own count and wave statistics in step.
    shotsFired += 1;
    if (GameController* gc = GameController::find()) gc->waveStats.satelliteShotsFired += 1;
    serverOnly([&] {
        // With ammunition 3, the third shot retires the gun. The flag keeps expire from running
        // twice.
        if (shotsFired >= ammunition && !bMarkedForDeletion) {
            expire();
            bMarkedForDeletion = 1;
        }
    });
}

// Maps the fraction fired to a frame. 5 of 15 rounds on 4 frames gives 0.333 × 4 = frame 1. All 15
// gives 4, which is held to frame 3. No rounds or no frames gives frame 0.
int32_t SatelliteGun::gaugeFrame(int32_t shots, int32_t rounds, int32_t frames) {
    if (frames < 1) return 0;
    float fraction = rounds > 0 ? static_cast<float>(shots) / static_cast<float>(rounds) : 0.0f;
    fraction = std::min(1.0f, std::max(0.0f, fraction));
    return std::min(frames - 1, static_cast<int32_t>(fraction * static_cast<float>(frames)));
}

void SatelliteGun::showGauge(Renderable& gauge, Texture* texture) const {
    Skin* s = EffectResources::frame(texture, gaugeFrame(shotsFired, ammunition, EffectResources::frameCount(texture)));
    // The gauge's skin is set only when the frame exists and differs from the current one.
    if (s && s != gauge.pSkin) gauge.setTransform(s, nullptr, nullptr, nullptr, nullptr);
}

void SatelliteGun::placeGauge(Renderable& gauge) {
    // The guns call this each tick so the gauge follows the satellite's position and rotation.
    gauge.setTransform(nullptr, &position, &rotation, nullptr, nullptr);
}
