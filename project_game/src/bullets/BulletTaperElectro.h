// BulletTaperElectro: the egg city's crackling beam, drawn at twice the size and humming low.
#pragma once

#include "BulletTaper.h"

class BulletTaperElectro : public BulletTaper {
    QEL_DECLARE_CLASS()
public:
    BulletTaperElectro();
};
