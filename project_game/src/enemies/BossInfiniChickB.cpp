// BossInfiniChickB: registration of the stand-in.
#include "BossInfiniChickB.h"

QEL_IMPLEMENT_CLASS(BossInfiniChickB, L"_987e7378", 0x987e7378, BossInfiniChick::staticClass(),
                    (qelFactory<BossInfiniChickB, BasicLink>))

BossInfiniChickB::BossInfiniChickB() = default;
