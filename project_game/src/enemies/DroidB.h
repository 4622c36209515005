// DroidB: the droid that fires an aimed bolt at a random player on a fixed rhythm: the first
// three seconds after it appears, then every second and a half.
#pragma once

#include "Droid.h"

class DroidB : public Droid {
    QEL_DECLARE_CLASS()
public:
    DroidB();
    void local_attack(int32_t kind, Vector position, float depth) override;

    static constexpr float BOLT_SPEED = 256.0f;
};
