// BulletTaperBlue: the saucer's blue beam, high-pitched.
#pragma once

#include "BulletTaper.h"

class BulletTaperBlue : public BulletTaper {
    QEL_DECLARE_CLASS()
public:
    BulletTaperBlue();
};
