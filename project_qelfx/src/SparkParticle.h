// SparkParticle: one streak of a SparkBurst: its head flies out and slows, its tail follows a
// quarter of a life later and overtakes it, which ends the spark.
#pragma once

#include "Renderable.h"

class SparkParticle : public Renderable {
public:
    // Colour 0: the white streak; any other colour tints the plain one.
    SparkParticle(Vector start, float distance, float angle, double rate, UColor colour);

    void tick(double total, double dt) override;

    Vector start;
    float angle = 0.0f;
    float distance = 0.0f;
    double rate = 0.0;   // lives per second
    Vector direction;
};
