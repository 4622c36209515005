// HyperspaceRing: the screen-change wipe, a black band wound six times around the screen centre
// that grows outward and thickens until the screen is black (progress 1), and unwinds again
// (progress 0). Its users set targetProgress; progress follows at one unit per second.
#pragma once

#include "Renderable.h"

class HyperspaceRing : public Renderable {
public:
    static constexpr int32_t kSteps = 384;

    HyperspaceRing();

    void tick(double total, double dt) override;
    void render() override;

    // The three strips for the current progress: core, inner feather, outer feather, each as
    // kSteps pairs of points (x, y); exposed so the shape can be checked without drawing.
    struct Strips {
        float core[kSteps * 2][2];
        float inner[kSteps * 2][2];
        float outer[kSteps * 2][2];
    };
    void buildStrips(Strips& strips) const;

    float progress = 0.0f;
    float targetProgress = 0.0f;
    float radiusTable[kSteps] = {};
};
