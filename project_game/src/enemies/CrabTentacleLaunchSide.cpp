// CrabTentacleLaunchSide: its poses (idle, after a launch, aiming): the tip's angle, the middle link's, the root's.
#include "CrabTentacleLaunchSide.h"

QEL_IMPLEMENT_CLASS(CrabTentacleLaunchSide, L"_cde49652", 0xcde49652, CrabTentacleLaunch::staticClass(), (qelFactory<CrabTentacleLaunchSide, BasicLink>))

namespace {
constexpr float kSideArmPi = 3.14159265358979323846f;
constexpr float kSideArmPoses[3][3] = {{kSideArmPi / 8, -kSideArmPi / 2, -kSideArmPi / 4}, {kSideArmPi / 2, 3 * kSideArmPi / 4, kSideArmPi / 4}, {kSideArmPi / 4, -kSideArmPi / 2, -kSideArmPi / 4}};
}  // namespace

void CrabTentacleLaunchSide::applyPhasePose(int32_t phase) { poseFrom(kSideArmPoses, phase); }
