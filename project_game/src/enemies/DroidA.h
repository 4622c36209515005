// DroidA: the droid that never fires.
#pragma once

#include "Droid.h"

class DroidA : public Droid {
    QEL_DECLARE_CLASS()
public:
    DroidA();
};
