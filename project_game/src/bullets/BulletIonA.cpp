// BulletIonA: the strong ion shot's constants.
#include "BulletIonA.h"

#include "ClientEffects.h"

QEL_IMPLEMENT_CLASS(BulletIonA, L"_60e69080", 0x60e69080, BulletIon::staticClass(),
                    (qelFactory<BulletIonA, BasicLink>))

BulletIonA::BulletIonA() {
    // Widens the way tested in BulletIon::tick from 6 to 10. The damage of 200 doubles the base's
    // 100.
    hitRadius = 10.0f;
    damage = 200;
    setTransform(ClientEffects::skin(L"bulletIon:1"), nullptr, nullptr, nullptr, nullptr);
}
