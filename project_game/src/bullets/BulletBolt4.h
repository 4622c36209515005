// BulletBolt4: a plain bolt of the fourth look.
#pragma once

#include "BulletBolt.h"

class BulletBolt4 : public BulletBolt {
    QEL_DECLARE_CLASS()
public:
    BulletBolt4();
};
