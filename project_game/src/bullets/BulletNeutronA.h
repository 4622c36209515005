// BulletNeutronA: a heavier neutron bullet (300 damage, 544 units a second, hit radius 5).
#pragma once

#include "BulletNeutron.h"

class BulletNeutronA : public BulletNeutron {
    QEL_DECLARE_CLASS()
public:
    BulletNeutronA();
};
