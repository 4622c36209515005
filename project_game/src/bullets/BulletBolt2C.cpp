// BulletBolt2C: the variant's look.
#include "BulletBolt2C.h"

// Derives from BulletBolt2B, so it keeps the six-times size and frames and only changes tint.
QEL_IMPLEMENT_CLASS(BulletBolt2C, L"_5947cd95", 0x5947cd95, BulletBolt2B::staticClass(), (qelFactory<BulletBolt2C, BasicLink>))

BulletBolt2C::BulletBolt2C() {
    color = 0xff0000ffu;
}
