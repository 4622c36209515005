// ChickUncounted: a chick outside the statistics, worth one point.
#include "ChickUncounted.h"

QEL_IMPLEMENT_CLASS(ChickUncounted, L"_8a9a0dc3", 0x8a9a0dc3, Chick::staticClass(), (qelFactory<ChickUncounted, BasicLink>))

ChickUncounted::ChickUncounted() { bStatistics = false; }

void ChickUncounted::netPostReplicate() {
    Chick::netPostReplicate();
    points = 1;
}
