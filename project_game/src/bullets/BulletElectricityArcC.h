// BulletElectricityArcC: the super chick's sweeping arc: shorter than the cannon's, thicker, drawn
// at twice the size.
#pragma once

#include "BulletElectricityArcB.h"

class BulletElectricityArcC : public BulletElectricityArcB {
    QEL_DECLARE_CLASS()
public:
    BulletElectricityArcC();
};
