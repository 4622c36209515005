// BulletBolt4: the variant's look.
#include "BulletBolt4.h"

QEL_IMPLEMENT_CLASS(BulletBolt4, L"_fe6c19fb", 0xfe6c19fb, BulletBolt::staticClass(), (qelFactory<BulletBolt4, BasicLink>))

BulletBolt4::BulletBolt4() {
    // Takes its frames from the bulletBolt4 texture; size and tint stay the base bolt's.
    useFrames(L"bulletBolt4");
}
