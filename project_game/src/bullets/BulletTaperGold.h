// BulletTaperGold: the gold beam of the crab's laser segment.
#pragma once

#include "BulletTaper.h"

class BulletTaperGold : public BulletTaper {
    QEL_DECLARE_CLASS()
public:
    BulletTaperGold();
};
