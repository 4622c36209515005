// WaveOnslaught360: 128 chicks, one every 0.2 s, each crossing the playfield from the direction the
// ship travels when it is let out, while the server turns the travel direction counter-clockwise,
// two full turns every 25.6 s. Offers the kill bonus; a chick that gets across costs it.
#pragma once

#include "Wave.h"

class WaveOnslaught360 : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveOnslaught360();
    void tick(double total, double dt) override;
    void local_createWave() override;

    // The travel direction after `seconds` of play.
    static float directionAt(double seconds);

    // The server's steering clock (a client's copy stays 0).
    double directionTimer = 0.0;
    double directionInterval = 0.5;
    double elapsed = 0.0;
};
