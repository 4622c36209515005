// BulletBolt1A: the first look tinted cyan (the chick saucer's).
#pragma once

#include "BulletBolt1.h"

class BulletBolt1A : public BulletBolt1 {
    QEL_DECLARE_CLASS()
public:
    BulletBolt1A();
};
