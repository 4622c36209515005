// ZoravarUncounted: an armoured chicken outside the statistics, worth one point.
#include "ZoravarUncounted.h"

QEL_IMPLEMENT_CLASS(ZoravarUncounted, L"_1df37709", 0x1df37709, Devirov::staticClass(),
                    (qelFactory<ZoravarUncounted, BasicLink>))

ZoravarUncounted::ZoravarUncounted() { bStatistics = false; }

void ZoravarUncounted::netPostReplicate() {
    ZoravarMetal::netPostReplicate();
    points = 1;
}
