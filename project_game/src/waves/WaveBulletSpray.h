// WaveBulletSpray: 64 chickens, one every 0.4 s, each crossing the playfield from the direction the
// ship travels when it is let out, while the server swings the travel direction left and right of
// straight up, the swing widening without bound over the wave.
#pragma once

#include "Wave.h"

class WaveBulletSpray : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveBulletSpray();
    void tick(double total, double dt) override;
    void local_createWave() override;

    // The travel direction at s = seconds of play / 25.6, in single precision as every peer forms it.
    static float directionAt(float s);

    // The server's steering clock (a client's copy stays 0).
    double directionTimer = 0.0;
    double directionInterval = 0.5;
    double elapsed = 0.0;
};
