// BulletBolt3: the variant's look.
#include "BulletBolt3.h"

QEL_IMPLEMENT_CLASS(BulletBolt3, L"_fddec39d", 0xfddec39d, BulletBolt::staticClass(), (qelFactory<BulletBolt3, BasicLink>))

BulletBolt3::BulletBolt3() {
    // Takes its frames from the bulletBolt3 texture; size and tint stay the base bolt's.
    useFrames(L"bulletBolt3");
}
