// WeaponSwarm: its timing and the stand-in shot.
#include "WeaponSwarm.h"

#include <algorithm>

QEL_IMPLEMENT_CLASS(WeaponSwarm, L"_d1d97a74", 0xd1d97a74, Weapon::staticClass(), (qelFactory<WeaponSwarm, BasicLink>))

WeaponSwarm::WeaponSwarm() { weaponType = 8; }

void WeaponSwarm::local_setPowerLevel(int32_t level) {
    Weapon::local_setPowerLevel(level);
    const float f = std::min(1.0f, std::max(0.0f, static_cast<float>(level) / 10.0f));
    repeatInterval = static_cast<double>(0.25f - 0.201f * f);
    meterCost = 0.1f - 0.07f * f;
}

void WeaponSwarm::local_fire(Vector where, float depth, float angle) {
    fireStandInShot(L"WeaponSwarm", where, depth, angle);
}
