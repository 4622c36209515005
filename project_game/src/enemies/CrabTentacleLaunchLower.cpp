// CrabTentacleLaunchLower: its poses (idle, after a launch, aiming): the tip's angle, the middle link's, the root's.
#include "CrabTentacleLaunchLower.h"

QEL_IMPLEMENT_CLASS(CrabTentacleLaunchLower, L"_1d748f0c", 0x1d748f0c, CrabTentacleLaunch::staticClass(), (qelFactory<CrabTentacleLaunchLower, BasicLink>))

namespace {
constexpr float kLowerArmPi = 3.14159265358979323846f;
constexpr float kLowerArmPoses[3][3] = {{kLowerArmPi / 4, -kLowerArmPi / 2, -3 * kLowerArmPi / 8}, {kLowerArmPi / 4, 5 * kLowerArmPi / 8, kLowerArmPi / 2}, {-kLowerArmPi / 8, -kLowerArmPi / 2, -kLowerArmPi / 4}};
}  // namespace

void CrabTentacleLaunchLower::applyPhasePose(int32_t phase) { poseFrom(kLowerArmPoses, phase); }
