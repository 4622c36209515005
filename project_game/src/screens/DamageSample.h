// DamageSample: one hit of the local player's bullets as the HUD's destruction meter keeps it: the
// damage and the HUD time it was taken.
#pragma once

#include "QelBase.h"

class DamageSample : public QelBase {
public:
    DamageSample(float amount_, double time_) : amount(amount_), time(time_) {}

    float amount = 0.0f;
    double time = 0.0;
};
