// EggshellCoin: an eggshell that always drops one coin of random kind when it breaks.
#pragma once

#include "Eggshell.h"

class EggshellCoin : public Eggshell {
    QEL_DECLARE_CLASS()
public:
    EggshellCoin();
};
