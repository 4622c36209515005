// BulletBolt2B: the variant's look.
#include "BulletBolt2B.h"

QEL_IMPLEMENT_CLASS(BulletBolt2B, L"_e7cf919a", 0xe7cf919a, BulletBolt2::staticClass(), (qelFactory<BulletBolt2B, BasicLink>))

BulletBolt2B::BulletBolt2B() {
    // Six times the size: hit reach 8 times 6, 48 units, and render scale 6.
    setSize(6.0f);
}
