// BossMotherZez4ChipB: registration and its point value.
#include "BossMotherZez4ChipB.h"

QEL_IMPLEMENT_CLASS(BossMotherZez4ChipB, L"_01310b1a", 0x01310b1a, BossMotherZez4Chip::staticClass(),
                    (qelFactory<BossMotherZez4ChipB, BasicLink>))

BossMotherZez4ChipB::BossMotherZez4ChipB() { points = 1; }
