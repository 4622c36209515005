// BulletGatlingB: its damage and thickness.
#include "BulletGatlingB.h"

QEL_IMPLEMENT_CLASS(BulletGatlingB, L"_9edbca61", 0x9edbca61, BulletGatling::staticClass(),
                    (qelFactory<BulletGatlingB, BasicLink>))

BulletGatlingB::BulletGatlingB() {
    damage = 120;
    // Full thickness: at launch the streak's height scale equals streakScale.
    thicknessFactor = 1.0f;
}
