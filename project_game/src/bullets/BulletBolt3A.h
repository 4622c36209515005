// BulletBolt3A: the third look tinted yellow.
#pragma once

#include "BulletBolt3.h"

class BulletBolt3A : public BulletBolt3 {
    QEL_DECLARE_CLASS()
public:
    BulletBolt3A();
};
