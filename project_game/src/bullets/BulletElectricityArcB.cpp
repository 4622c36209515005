// BulletElectricityArcB: the sweep's launch, its turn each tick and its replication.
#include "BulletElectricityArcB.h"

#include <cmath>

#include "BulletTaper.h"
#include "GameCall.h"
#include "Packet.h"

// Registers the sweeping arc as a subclass of BulletElectricityArc, with a factory that builds it
// with a BasicLink.
QEL_IMPLEMENT_CLASS(BulletElectricityArcB, L"_3d87f1dc", 0x3d87f1dc, BulletElectricityArc::staticClass(),
                    (qelFactory<BulletElectricityArcB, BasicLink>))

namespace {
// The check the sweep call applies to both its angles on arrival.
bool finiteAngle(float a) { return std::isfinite(a); }
}  // namespace

using RpcArcLaunchSweep =
    GameCall<0x57adad44, 3, &BulletElectricityArcB::local_launchSweepCall, gamecall::Pointer<GameObject>,
             gamecall::Vector2, gamecall::CheckedFloat16<&finiteAngle>, gamecall::CheckedFloat16<&finiteAngle>,
             gamecall::CheckedFloat16<&BulletTaper::validRate>, gamecall::CheckedFloat16<&BulletTaper::validFade>>;
// Both angles are checked as finite, and rate and fade by the taper beams' rules.
GAME_REGISTER_CALL(RpcArcLaunchSweep)

BulletElectricityArcB::BulletElectricityArcB() = default;

void BulletElectricityArcB::launchSweep(GameObject* newAnchor, Vector where, float depth, float startAngle,
                                        float endAngle, double newRate, double newFade) {
    // Values a receiver would refuse are sent as 0 instead.
    RpcArcLaunchSweep::send(this, newAnchor, Vector(where.x, where.y, depth),
                            std::isfinite(startAngle) ? startAngle : 0.0f, std::isfinite(endAngle) ? endAngle : 0.0f,
                            BulletTaper::validRate(newRate) ? static_cast<float>(newRate) : 0.0f,
                            BulletTaper::validFade(newFade) ? static_cast<float>(newFade) : 0.0f);
}

void BulletElectricityArcB::local_launchSweep(GameObject* newAnchor, Vector where, float depth, float startAngle,
                                              float endAngle, double newRate, double newFade) {
    // The base launch points the arc at the start angle, so the first tick already faces it.
    local_launch(newAnchor, where, depth, startAngle, newRate, newFade);
    // The sweep's speed takes the life rate, tying the turn to the arc's life.
    sweep.speed = static_cast<float>(rate);
    sweep.set(startAngle);
    // The sweep is placed at the start angle first, then given the end angle as its target.
    sweep.setTarget(endAngle, 0.0f);
}

void BulletElectricityArcB::tick(double total, double dt) {
    // The sweep is updated and the arc pointed before the base tick, so this tick's hit ray uses
    // the new angle.
    sweep.update(total, dt);
    pointAt(sweep.value);
    BulletElectricityArc::tick(total, dt);
}

void BulletElectricityArcB::netSerializeChildren(Packet* packet) {
    BulletElectricityArc::netSerializeChildren(packet);
    // The sweep follows the base fields; both ends share this order.
    sweep.netSerializeChildren(packet);
}
