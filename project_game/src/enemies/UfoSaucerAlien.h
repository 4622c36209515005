// UfoSaucerAlien: the saucer flown by an alien. Never attacks on a timer: its motions order a
// warning beam (kind -1) and then a blue taper beam straight down (kind 0). No bail-out.
#pragma once

#include "UfoSaucer.h"

class UfoSaucerAlien : public UfoSaucer {
    QEL_DECLARE_CLASS()
public:
    UfoSaucerAlien();

    void local_attack(int32_t kind, Vector where, float depth) override;

    // The construct call (flags 3).
    void construct();
};
