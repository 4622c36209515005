// UfoSaucerChickVariant: the chick saucer with its timed attacks off.
#include "UfoSaucerChickVariant.h"

QEL_IMPLEMENT_CLASS(UfoSaucerChickVariant, L"_acf9b424", 0xacf9b424, UfoSaucerChick::staticClass(),
                    (qelFactory<UfoSaucerChickVariant, BasicLink>))

UfoSaucerChickVariant::UfoSaucerChickVariant() { attackIntervalMin = 0.0; }
