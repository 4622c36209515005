// BulletBolt1C: the first look at twice the size, tinted magenta.
#pragma once

#include "BulletBolt1.h"

class BulletBolt1C : public BulletBolt1 {
    QEL_DECLARE_CLASS()
public:
    BulletBolt1C();
};
