// BulletBolt1B: the first look at twice the size.
#pragma once

#include "BulletBolt1.h"

class BulletBolt1B : public BulletBolt1 {
    QEL_DECLARE_CLASS()
public:
    BulletBolt1B();
};
