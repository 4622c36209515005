// BulletBolt3A: the variant's look.
#include "BulletBolt3A.h"

QEL_IMPLEMENT_CLASS(BulletBolt3A, L"_aa0f97ce", 0xaa0f97ce, BulletBolt3::staticClass(), (qelFactory<BulletBolt3A, BasicLink>))

BulletBolt3A::BulletBolt3A() {
    // Only the tint changes; the frames come from BulletBolt3's constructor, which runs first.
    color = 0xff00ffffu;
}
