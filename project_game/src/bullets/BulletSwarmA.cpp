// BulletSwarmA: its damage and looks.
#include "BulletSwarmA.h"

QEL_IMPLEMENT_CLASS(BulletSwarmA, L"_4cab0863", 0x4cab0863, BulletSwarm::staticClass(), (qelFactory<BulletSwarmA, BasicLink>))

BulletSwarmA::BulletSwarmA() {
    damage = 100;
    setLooks(L"bulletSwarm:0", L"flareMy:2");
}
