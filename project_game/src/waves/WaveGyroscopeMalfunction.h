// WaveGyroscopeMalfunction: 32 chickens, at most four at a time, each flying in from beyond a random
// edge and then wandering from point to point; every 3 s the server turns the travel direction,
// within a second, to a random angle. A danger ring marks the ship's starting area.
#pragma once

#include "Wave.h"

class WaveGyroscopeMalfunction : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveGyroscopeMalfunction();
    void tick(double total, double dt) override;
    void local_preCreateWave() override;
    void local_createWave() override;

    // The server's steering clock (a client's copy stays 0).
    double directionTimer = 0.0;
    double directionInterval = 3.0;
};
