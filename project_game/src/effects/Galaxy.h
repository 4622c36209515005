// Galaxy: a cutscene's galaxy picture that twinkles: it spawns a glint somewhere within one and a
// half screens of its centre every 0.1 to 0.5 seconds. Owned by the cutscene that shows it.
#pragma once

#include "QelBase.h"

class Galaxy : public QelBase {
public:
    Galaxy();

    void tick(double total, double dt) override;

    double nextGlintTime = 0.0;
    int32_t glintsSpawned = 0;
};
