// BossParts: what the bosses built of parts share (the crab with its links, the chef, the egg
// city): their hit circles, made alike on every peer, and the tilt of an enemy group that only
// leans as its navigator's orientation mode says instead of turning with its heading.
#pragma once

#include "CollisionCircle.h"
#include "Enemy.h"
#include "Navigator.h"
#include "QelBase.h"
#include "RequireRegistrations.h"

// One hit circle of the owner: created, registered, attached, network-constructed and put in the
// owner's circle list (the registration checks are fatal under the creating function and file).
inline void addBossCircle(GameObject& owner, const char* function, const char* file, Vector offset, float radius) {
    CollisionCircle* circle = registerNew(new CollisionCircle(), function, file, __LINE__);
    circle->attach(&owner, offset, 0.0f, radius);
    QelBase::rpcNetConstruct(circle);
    QelBase::rpcNetPostConstruct(circle);
    QelBase::rpcAddChild(&owner.collisionCircles, circle);
}

// After the group's tick: the navigator's shown angle rather than its heading.
inline void faceAsNavigatorShows(Enemy& boss) {
    Navigator* n = boss.navigator.get();
    if (!n) return;
    boss.rotation.z = n->getSpriteAngle();
    boss.updateVisuals();
}
