// BulletBolt2: the variant's look.
#include "BulletBolt2.h"

QEL_IMPLEMENT_CLASS(BulletBolt2, L"_e1f64671", 0xe1f64671, BulletBolt::staticClass(), (qelFactory<BulletBolt2, BasicLink>))

BulletBolt2::BulletBolt2() {
    // Takes its frames from the bulletBolt2 texture; size and tint stay the base bolt's.
    useFrames(L"bulletBolt2");
}
