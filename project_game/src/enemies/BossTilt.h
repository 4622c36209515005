// BossTilt: for the bosses that are enemy groups yet only tilt as their navigator's orientation
// mode says (the crab, the chef, the egg city), instead of turning with their heading as a group
// does: after the group's tick they take the navigator's shown angle.
#pragma once

#include "Enemy.h"
#include "Navigator.h"

inline void faceAsNavigatorShows(Enemy& boss) {
    Navigator* n = boss.navigator.get();
    if (!n) return;
    boss.rotation.z = n->getSpriteAngle();
    boss.updateVisuals();
}
