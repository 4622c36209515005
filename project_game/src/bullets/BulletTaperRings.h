// BulletTaperRings: the super chick's beam of slow rings, from a point, at twice the size.
#pragma once

#include "BulletTaper.h"

class BulletTaperRings : public BulletTaper {
    QEL_DECLARE_CLASS()
public:
    BulletTaperRings();
};
