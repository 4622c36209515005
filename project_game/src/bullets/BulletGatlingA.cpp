// BulletGatlingA: its damage and thickness.
#include "BulletGatlingA.h"

QEL_IMPLEMENT_CLASS(BulletGatlingA, L"_9edbca60", 0x9edbca60, BulletGatling::staticClass(),
                    (qelFactory<BulletGatlingA, BasicLink>))

BulletGatlingA::BulletGatlingA() {
    damage = 90;
    // thicknessFactor is read at launch for the streak's height: 0.85 lies between the base's 0.5
    // and BulletGatlingB's 1.0.
    thicknessFactor = 0.85f;
}
