// EggshellCoin: the shell's sure coin.
#include "EggshellCoin.h"

QEL_IMPLEMENT_CLASS(EggshellCoin, L"_c7186ff0", 0xc7186ff0, Eggshell::staticClass(), (qelFactory<EggshellCoin, BasicLink>))

EggshellCoin::EggshellCoin() { setCarried(CARRY_COINRANDOM, 1, 1.0f); }
