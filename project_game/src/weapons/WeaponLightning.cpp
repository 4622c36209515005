// WeaponLightning: the outlets by level.
#include "WeaponLightning.h"

#include "OutletLightning.h"

// Chooses the lightning gun's outlets for a level and rebuilds them with a cone width of pi/16
// each time the level is set.
QEL_IMPLEMENT_CLASS(WeaponLightning, L"_5a7f79ce", 0x5a7f79ce, WeaponContinuous::staticClass(), (qelFactory<WeaponLightning, BasicLink>))

namespace {
constexpr float kWeaponLightningPi = 3.14159265358979323846f;
OutletContinuous* makeLightningOutlet() { return new OutletLightning(); }
}  // namespace

WeaponLightning::WeaponLightning() {
    weaponType = 4;
    repeatInterval = 0.17;
    meterCost = 0.085f;
}

std::vector<WeaponContinuous::Mount> WeaponLightning::mounts(int32_t level) {
    const float spread = kWeaponLightningPi / 32.0f;
    if (level < 0) return {};
    // From level 20 there are three beams of 500: one ahead and a pair behind it, turned out by
    // pi/32.
    if (level >= 20) return {{20, 0, 0, 500, 1.0f}, {-15, -18, -spread, 500, 1.0f}, {-15, 18, spread, 500, 1.0f}};
    static const int32_t single[] = {40, 90, 150, 220, 300, 390};
    static const float singlePower[] = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    // Levels 0 to 5 give one beam 20 ahead; for example, level 3 strikes for 220 at power 0.8.
    if (level <= 5) return {{20, 0, 0, single[level], singlePower[level]}};
    // From level 6 a pair whose strength starts again below the single beam's.
    static const int32_t pair[] = {245, 300, 360, 425, 495};
    static const float pairPower[] = {0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    // Levels 10 to 19 all use row 4. Example at level 6: two beams of 245, 490 in total, against
    // 390 for the single beam at level 5.
    const int32_t row = (level >= 10 ? 10 : level) - 6;
    return {{10, -10, -spread, pair[row], pairPower[row]}, {10, 10, spread, pair[row], pairPower[row]}};
}

void WeaponLightning::local_setPowerLevel(int32_t level) {
    WeaponContinuous::local_setPowerLevel(level);
    rebuildOutlets(mounts(level), kWeaponLightningPi / 16.0f, &makeLightningOutlet, "WeaponLightning");
}
