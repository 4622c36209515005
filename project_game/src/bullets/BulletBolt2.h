// BulletBolt2: a plain bolt of the second look.
#pragma once

#include "BulletBolt.h"

class BulletBolt2 : public BulletBolt {
    QEL_DECLARE_CLASS()
public:
    BulletBolt2();
};
