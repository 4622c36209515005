// BulletForkA: the heavy fork bullet's constants.
#include "BulletForkA.h"

#include "ClientEffects.h"

QEL_IMPLEMENT_CLASS(BulletForkA, L"_7d826f8c", 0x7d826f8c, BulletFork::staticClass(),
                    (qelFactory<BulletForkA, BasicLink>))

BulletForkA::BulletForkA() {
    // Runs after BulletFork's constructor, replacing its 300 damage and bulletFork:0 sprite. Speed
    // and hit radius stay as in the base.
    damage = 450;
    setTransform(ClientEffects::skin(L"bulletFork:1"), nullptr, nullptr, nullptr, nullptr);
}
