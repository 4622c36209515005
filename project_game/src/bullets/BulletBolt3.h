// BulletBolt3: a plain bolt of the third look (the droids').
#pragma once

#include "BulletBolt.h"

class BulletBolt3 : public BulletBolt {
    QEL_DECLARE_CLASS()
public:
    BulletBolt3();
};
