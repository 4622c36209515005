// CrabTentacleLaunchUpper: its poses (idle, after a launch, aiming): the tip's angle, the middle link's, the root's.
#include "CrabTentacleLaunchUpper.h"

QEL_IMPLEMENT_CLASS(CrabTentacleLaunchUpper, L"_1e17da2f", 0x1e17da2f, CrabTentacleLaunch::staticClass(), (qelFactory<CrabTentacleLaunchUpper, BasicLink>))

namespace {
constexpr float kUpperArmPi = 3.14159265358979323846f;
constexpr float kUpperArmPoses[3][3] = {{3 * kUpperArmPi / 8, -kUpperArmPi / 2, -kUpperArmPi / 4}, {kUpperArmPi / 2, 3 * kUpperArmPi / 4, kUpperArmPi / 4}, {kUpperArmPi / 4, -kUpperArmPi / 2, -kUpperArmPi / 4}};
}  // namespace

void CrabTentacleLaunchUpper::applyPhasePose(int32_t phase) { poseFrom(kUpperArmPoses, phase); }
