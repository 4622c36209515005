// WeaponPlasma: the outlet by level.
#include "WeaponPlasma.h"

#include <algorithm>

#include "OutletPlasma.h"

// Configures the plasma weapon. mounts gives a single outlet whose fourth value is taken from a
// damage table by level, and local_setPowerLevel rebuilds the outlets from it with a cone of pi/8,
// using makePlasmaOutlet as the factory.
QEL_IMPLEMENT_CLASS(WeaponPlasma, L"_05424628", 0x05424628, WeaponContinuous::staticClass(), (qelFactory<WeaponPlasma, BasicLink>))

namespace {
OutletContinuous* makePlasmaOutlet() { return new OutletPlasma(); }
}  // namespace

WeaponPlasma::WeaponPlasma() {
    weaponType = 5;
    repeatInterval = 0.2;
    meterCost = 0.13f;
}

std::vector<WeaponContinuous::Mount> WeaponPlasma::mounts(int32_t level) {
    if (level < 0) return {};
    if (level >= 20) return {{20, 0, 0, 1600, 1.25f}};
    // Levels 10 to 19 all read 1400. Level 20 and above skip the table and use 1600 with a fixed
    // 1.25.
    static const int32_t damage[] = {200, 400, 550, 700, 800, 900, 1000, 1100, 1200, 1300, 1400};
    return {{20, 0, 0, damage[std::min(level, 10)], beamPower(level)}};
}

void WeaponPlasma::local_setPowerLevel(int32_t level) {
    WeaponContinuous::local_setPowerLevel(level);
    rebuildOutlets(mounts(level), 3.14159265358979323846f / 8.0f, &makePlasmaOutlet, "WeaponPlasma");
}
