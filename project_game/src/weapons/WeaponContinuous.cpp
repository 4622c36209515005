// WeaponContinuous: striking, the switch calls and the rebuilt outlets.
#include "WeaponContinuous.h"

#include <algorithm>

#include "GameCall.h"
#include "OutletContinuous.h"
#include "PlayerObject.h"
#include "RequireRegistrations.h"

// Gives the beam guns their shared behaviour. The server's fire makes every outlet strike and
// kicks the ship back. The start and stop calls switch every peer's outlets on and off while the
// button is held. rebuildOutlets replaces the children with fresh outlets for a power level.
QEL_IMPLEMENT_CLASS(WeaponContinuous, L"_38dfc6c1", 0x38dfc6c1, Weapon::staticClass(),
                    (qelFactory<WeaponContinuous, BasicLink>))

using RpcContinuousStart = GameCall<0xbe0d5dd5, 3, &WeaponContinuous::local_startFiring>;
using RpcContinuousStop = GameCall<0x9a8ad3cd, 3, &WeaponContinuous::local_stopFiring>;
GAME_REGISTER_CALL(RpcContinuousStart)
GAME_REGISTER_CALL(RpcContinuousStop)

float WeaponContinuous::beamPower(int32_t level) {
    // Up by 0.1 a level to level 4, then by 0.05.
    static const float powers[] = {0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 0.95f, 1.0f};
    // Levels outside 0 to 10 are clamped: -3 gives 0.3 and 15 gives 1.0.
    return powers[std::clamp(level, 0, 10)];
}

std::vector<OutletContinuous*> WeaponContinuous::outlets() const {
    return BulletOutlet::outletsOf<OutletContinuous>(this);
}

void WeaponContinuous::fire() {
    for (OutletContinuous* o : outlets()) o->server_onFire(true);
    if (PlayerObject* s = ship()) s->applyKick(-8.0f, 4.0f);
    shotsFired += 1;
}

void WeaponContinuous::startFiring() { RpcContinuousStart::send(this); }
void WeaponContinuous::stopFiring() { RpcContinuousStop::send(this); }

void WeaponContinuous::local_startFiring() {
    for (OutletContinuous* o : outlets()) o->setFiring(true);
}

void WeaponContinuous::local_stopFiring() {
    for (OutletContinuous* o : outlets()) o->setFiring(false);
}

void WeaponContinuous::rebuildOutlets(const std::vector<Mount>& mounts, float coneWidth, OutletContinuous* (*make)(),
                                      const char* file) {
    // All children are deleted first, so after a level change only the new outlets remain.
    QelBase::rpcDeleteChildren(this);
    for (const Mount& m : mounts) {
        OutletContinuous* o = registerNew(make(), "local_setPowerLevel", file, __LINE__);
        // Each outlet gets the owner, the mount's damage, its (forward, side) position at depth 0,
        // its angle offset, the shared cone width and its power.
        o->setup(getPlayerOwner(), m.damage, Vector(m.forward, m.side, 0.0f), 0.0f, m.angle, coneWidth, m.power);
        QelBase::rpcNetConstruct(o);
        QelBase::rpcNetPostConstruct(o);
        QelBase::rpcAddChild(this, o);
    }
}
