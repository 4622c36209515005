// BulletNeutronB: its constants.
#include "BulletNeutronB.h"

#include "ClientEffects.h"

QEL_IMPLEMENT_CLASS(BulletNeutronB, L"_4b7c70c6", 0x4b7c70c6, BulletNeutron::staticClass(),
                    (qelFactory<BulletNeutronB, BasicLink>))

BulletNeutronB::BulletNeutronB() {
    // Hit radius 8 against the base 3; the speed is 512 + 64.
    hitRadius = 8.0f;
    speed = 576.0f;
    damage = 500;
    setTransform(ClientEffects::skin(L"bulletNeutron:2"), nullptr, nullptr, nullptr, nullptr);
}
