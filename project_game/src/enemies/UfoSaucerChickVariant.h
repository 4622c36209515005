// UfoSaucerChickVariant: a chick-flown saucer that fires only when its motions order it.
#pragma once

#include "UfoSaucerChick.h"

class UfoSaucerChickVariant : public UfoSaucerChick {
    QEL_DECLARE_CLASS()
public:
    UfoSaucerChickVariant();
};
