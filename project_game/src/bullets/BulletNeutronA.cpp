// BulletNeutronA: its constants.
#include "BulletNeutronA.h"

#include "ClientEffects.h"

QEL_IMPLEMENT_CLASS(BulletNeutronA, L"_4b7c70c5", 0x4b7c70c5, BulletNeutron::staticClass(),
                    (qelFactory<BulletNeutronA, BasicLink>))

BulletNeutronA::BulletNeutronA() {
    // Hit radius 5 against the base 3; the speed is 512 + 32.
    hitRadius = 5.0f;
    speed = 544.0f;
    damage = 300;
    setTransform(ClientEffects::skin(L"bulletNeutron:1"), nullptr, nullptr, nullptr, nullptr);
}
