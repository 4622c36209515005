// BulletBolt1C: the variant's look.
#include "BulletBolt1C.h"

QEL_IMPLEMENT_CLASS(BulletBolt1C, L"_1eca161e", 0x1eca161e, BulletBolt1::staticClass(), (qelFactory<BulletBolt1C, BasicLink>))

BulletBolt1C::BulletBolt1C() {
    // Sets a tint here, then double size; frames come from BulletBolt1's constructor, run first.
    color = 0xffff00ffu;
    setSize(2.0f);
}
