// BulletElectricityArcA: the egg cannon's straight arc, long enough to cross the playfield.
#pragma once

#include "BulletElectricityArc.h"

class BulletElectricityArcA : public BulletElectricityArc {
    QEL_DECLARE_CLASS()
public:
    BulletElectricityArcA();
};
