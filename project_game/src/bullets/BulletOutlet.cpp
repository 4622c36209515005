// BulletOutlet: its registry entry and the muzzle and aim on the owner's ship.
#include "BulletOutlet.h"

#include <cmath>

#include "PlayerInfo.h"
#include "PlayerObject.h"

QEL_IMPLEMENT_CLASS(BulletOutlet, L"_433c85c5", 0x433c85c5, Bullet::staticClass(), (qelFactory<BulletOutlet, BasicLink>))

BulletOutlet::BulletOutlet() {
    bDestroyOnImpact = false;
    bCountsAsShot = false;
    // A beam strikes again and again.
    bSingleHit = false;
}

PlayerObject* BulletOutlet::ship() const {
    PlayerInfo* owner = playerOwner.get();
    return owner ? owner->ship.get() : nullptr;
}

Vector BulletOutlet::muzzle() const {
    PlayerObject* s = ship();
    return s ? s->local2world(position) : position;
}

float BulletOutlet::aim() const {
    PlayerObject* s = ship();
    return angleOffset + (s ? s->direction : 0.0f);
}

void BulletOutlet::followShip() {
    direction = aim();
    directionVector = Vector(std::cos(direction), std::sin(direction), 0.0f);
}
