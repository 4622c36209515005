// BulletBolt1B: the variant's look.
#include "BulletBolt1B.h"

QEL_IMPLEMENT_CLASS(BulletBolt1B, L"_ed204e03", 0xed204e03, BulletBolt1::staticClass(), (qelFactory<BulletBolt1B, BasicLink>))

BulletBolt1B::BulletBolt1B() {
    // Doubles both render scale and hit reach: 8 times 2 gives 16 units.
    setSize(2.0f);
}
