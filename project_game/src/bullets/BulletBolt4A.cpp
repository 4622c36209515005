// BulletBolt4A: the variant's look.
#include "BulletBolt4A.h"

QEL_IMPLEMENT_CLASS(BulletBolt4A, L"_852c8656", 0x852c8656, BulletBolt4::staticClass(), (qelFactory<BulletBolt4A, BasicLink>))

BulletBolt4A::BulletBolt4A() {
    // Only the tint changes; the frames come from BulletBolt4's constructor, which runs first.
    color = 0xff0000ffu;
}
