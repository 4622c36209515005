// ExhaustRocket: the flame-and-smoke trail behind a rocket or super missile: a fixed pool of puffs
// emitted across a short line, drifting one way and fading, then emitted again. Not networked;
// its owner holds it, moves its emitter, ticks and draws it on clients. Owns its puffs.
#pragma once

#include <cstdint>

#include "ColorMatrix.h"
#include "QelBase.h"
#include "Vector.h"

class ExhaustRocketParticle;

class ExhaustRocket : public QelBase {
public:
    static constexpr int32_t NUMPARTICLES = 20;

    ExhaustRocket();
    ~ExhaustRocket() override;
    ExhaustRocket(const ExhaustRocket&) = delete;
    ExhaustRocket& operator=(const ExhaustRocket&) = delete;

    void tick(double total, double dt) override;
    void render() override;
    // Sends the puff off again from the emitter (one draw of the local generator).
    void respawn(ExhaustRocketParticle& p);
    // The same with the draw given: r in [-1, 1) across the emitter line.
    void respawnAt(ExhaustRocketParticle& p, float r);

    Vector position;   // emitter, x and y
    float z = 0.0f;
    float angle = 0.0f;   // the puffs' course, radians
    float width = 8.0f;
    float speed = 100.0f;
    UColor tint = 0xffffffffu;
    ExhaustRocketParticle* particles[NUMPARTICLES] = {};
    int32_t particleCount = NUMPARTICLES;
};
