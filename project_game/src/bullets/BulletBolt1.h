// BulletBolt1: a plain bolt of the first look.
#pragma once

#include "BulletBolt.h"

class BulletBolt1 : public BulletBolt {
    QEL_DECLARE_CLASS()
public:
    BulletBolt1();
};
