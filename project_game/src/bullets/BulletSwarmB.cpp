// BulletSwarmB: its damage and looks.
#include "BulletSwarmB.h"

QEL_IMPLEMENT_CLASS(BulletSwarmB, L"_4cab0864", 0x4cab0864, BulletSwarm::staticClass(), (qelFactory<BulletSwarmB, BasicLink>))

BulletSwarmB::BulletSwarmB() {
    damage = 150;
    setLooks(L"bulletSwarm:1", L"flareMy:1");
}
