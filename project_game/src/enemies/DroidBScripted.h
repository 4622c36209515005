// DroidBScripted: a DroidB that fires only when one of its motions orders an attack.
#pragma once

#include "DroidB.h"

class DroidBScripted : public DroidB {
    QEL_DECLARE_CLASS()
public:
    DroidBScripted();
};
