// ExhaustSpaceship: a spaceship's engine flame: a flickering flame sprite that stretches with the
// thrust and ten small flame particles streaming backwards in the player's colour. Owned by a
// ship model or a cutscene puppet, which keeps its position and rotation; local drawing only.
#pragma once

#include <cstdint>

#include "Renderable.h"

class ExhaustSpaceshipParticle;

class ExhaustSpaceship : public Renderable {
public:
    static constexpr int32_t NUMPARTICLES = 10;

    ExhaustSpaceship();
    ~ExhaustSpaceship() override;
    ExhaustSpaceship(const ExhaustSpaceship&) = delete;
    ExhaustSpaceship& operator=(const ExhaustSpaceship&) = delete;

    void tick(double total, double dt) override;
    void render() override;

    // The flame frame of the colour index (below 4, else fatal) and the particles' tint.
    void colorizeExhaust(int32_t index, UColor colour);
    void setThrust(float length, float thrust);
    // Hides every particle and gives each a fresh phase, so that none stale shows.
    void restart();
    // Sends the particle off again from the flame at the draw o in [-1, 1].
    void emit(ExhaustSpaceshipParticle& p, float o);

    ExhaustSpaceshipParticle* particles[NUMPARTICLES] = {};   // owned
    int32_t particleCount = NUMPARTICLES;
    float widthFactor = 1.0f;
    float lengthScale = 1.0f;
    float flameLength = 16.0f;
    float emissionDistance = 100.0f;
    float thrust = 1.0f;

private:
    float frameHeight() const;
};
