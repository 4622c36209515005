// UfoSaucerChick: the saucer flown by a chick. Fires two bolts against the direction of travel on
// a timer and when its motions order it; when the saucer dies the chick bails out alive.
#pragma once

#include "UfoSaucer.h"

class UfoSaucerChick : public UfoSaucer {
    QEL_DECLARE_CLASS()
public:
    UfoSaucerChick();

    void local_onDeath(GameObject* killer) override;
    void local_attack(int32_t kind, Vector where, float depth) override;

    // The construct call (flags 3).
    void construct();

    // The bolts' speed for a playfield scale.
    static float boltSpeed(float playfieldScale) { return 150.0f * playfieldScale; }
};
