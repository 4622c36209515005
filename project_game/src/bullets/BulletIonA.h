// BulletIonA: the strong ion shot: twice the damage, a wider hit radius, its own sprite.
#pragma once

#include "BulletIon.h"

class BulletIonA : public BulletIon {
    QEL_DECLARE_CLASS()
public:
    BulletIonA();
};
