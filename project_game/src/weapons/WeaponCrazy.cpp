// WeaponCrazy: the outlet's strength by level.
#include "WeaponCrazy.h"

#include <algorithm>

#include "GameCall.h"
#include "OutletCrazyBeam.h"

QEL_IMPLEMENT_CLASS(WeaponCrazy, L"_d0b53593", 0xd0b53593, WeaponContinuous::staticClass(), (qelFactory<WeaponCrazy, BasicLink>))

// The gun is set through the base's call; this one is only kept in the registry.
using RpcCrazyPowerLevel = GameCall<0x5a1c7247, 3, &Weapon::local_setPowerLevelCall, gamecall::Int>;
GAME_REGISTER_CALL(RpcCrazyPowerLevel)

namespace {
OutletContinuous* makeCrazyOutlet() { return new OutletCrazyBeam(); }
}  // namespace

WeaponCrazy::WeaponCrazy() {
    weaponType = 9;
    repeatInterval = 0.1;
    meterCost = 0.055f;
}

std::vector<WeaponContinuous::Mount> WeaponCrazy::mounts(int32_t level) {
    if (level < 0) return {};
    if (level >= 20) return {{20, 0, 0, 650, 1.1f}};
    return {{20, 0, 0, 200 + 40 * std::min(level, 10), beamPower(level)}};
}

void WeaponCrazy::local_setPowerLevel(int32_t level) {
    WeaponContinuous::local_setPowerLevel(level);
    rebuildOutlets(mounts(level), 0.3926991f, &makeCrazyOutlet, "WeaponCrazy");
}
