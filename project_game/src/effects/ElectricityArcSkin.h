// ElectricityArcSkin: a living electric arc: a band of a source frame's texture laid along a
// straight line and broken into knots that wobble (jitter around their rest points, or a wave
// running along the arc). Owners lay it out to a length and tick it every frame; the wobble is
// local to each machine. Owns its knot records (a fixed array); the source skin is not owned.
#pragma once

#include <cstdint>

#include "Quad.h"

class ElectricityArcSkin : public Quad {
public:
    static constexpr int32_t MAXKNOTS = 32;
    enum Mode : int32_t { MODE_JITTER = 0, MODE_WAVE = 1, MODE_STRAIGHT = 2 };

    struct Knot {
        float restY = 0.0f;
        float restX = 0.0f;
        float u = 0.0f;
        float amplitude = 0.0f;
        float phase = 0.0f;        // radians
        float phaseSpeed = 0.0f;   // radians per second
    };

    ElectricityArcSkin(int32_t mode, int32_t numKnots);
    ~ElectricityArcSkin() override;

    // The frame whose texture, texture rectangle and height the band uses; resets the knots.
    void setSkin(Quad* source);
    // The rest shape: length (negative counts as 0), jag (wobble amplitude), bow (sag of the middle).
    void layout(float length, float jag, float bow);
    // Moves the knots and rewrites the vertices.
    void tick(double time, double dt) override;
    // A new frame resets the knots instead of laying out four corners.
    void updateGeometry() override;

    // 0 at both ends of the arc, 1 in the middle.
    float envelope(int32_t i) const;

    float taper = 0.0f;
    float widthScale = 1.0f;
    float textureScroll = 0.0f;
    const int32_t mode;
    Quad* sourceSkin = nullptr;
    const int32_t numKnots;
    Knot knots[MAXKNOTS];

private:
    void resetKnots();
    // o of knot i: 0 at the first knot, 1 at the last.
    float along(int32_t i) const;
};
