// BulletNeutronB: a heavier neutron bullet (500 damage, 576 units a second, hit radius 8).
#pragma once

#include "BulletNeutron.h"

class BulletNeutronB : public BulletNeutron {
    QEL_DECLARE_CLASS()
public:
    BulletNeutronB();
};
