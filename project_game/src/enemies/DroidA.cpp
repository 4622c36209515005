// DroidA: its heads and hit points.
#include "DroidA.h"

QEL_IMPLEMENT_CLASS(DroidA, L"_a6ec5e13", 0xa6ec5e13, Droid::staticClass(), (qelFactory<DroidA, BasicLink>))

DroidA::DroidA() {
    setHeads(L"droidHead:0", L"droidHead:1");
    baseHitPoints = 2000;
}
