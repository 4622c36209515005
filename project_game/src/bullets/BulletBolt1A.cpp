// BulletBolt1A: the variant's look.
#include "BulletBolt1A.h"

QEL_IMPLEMENT_CLASS(BulletBolt1A, L"_ecceee69", 0xecceee69, BulletBolt1::staticClass(), (qelFactory<BulletBolt1A, BasicLink>))

BulletBolt1A::BulletBolt1A() {
    // Only the tint changes; the frames come from BulletBolt1's constructor, which runs first.
    color = 0xffffff00u;
}
