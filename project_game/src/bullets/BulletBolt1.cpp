// BulletBolt1: the variant's look.
#include "BulletBolt1.h"

QEL_IMPLEMENT_CLASS(BulletBolt1, L"_c7dbcd58", 0xc7dbcd58, BulletBolt::staticClass(), (qelFactory<BulletBolt1, BasicLink>))

BulletBolt1::BulletBolt1() {
    // Takes its frames from the bulletBolt1 texture; size and tint stay the base bolt's.
    useFrames(L"bulletBolt1");
}
