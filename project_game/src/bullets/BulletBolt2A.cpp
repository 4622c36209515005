// BulletBolt2A: the variant's look.
#include "BulletBolt2A.h"

QEL_IMPLEMENT_CLASS(BulletBolt2A, L"_e1adff22", 0xe1adff22, BulletBolt2::staticClass(), (qelFactory<BulletBolt2A, BasicLink>))

BulletBolt2A::BulletBolt2A() {
    // Only the tint changes; the frames come from BulletBolt2's constructor, which runs first.
    color = 0xff00ff80u;
}
