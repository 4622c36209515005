// BulletBolt2B: the second look at six times the size.
#pragma once

#include "BulletBolt2.h"

class BulletBolt2B : public BulletBolt2 {
    QEL_DECLARE_CLASS()
public:
    BulletBolt2B();
};
