// BeamRibbon: a textured band laid along a Bezier path between two distances, with a fixed number
// of cross-sections (the swarm missile's trail, the crazy beam's body). Local drawing only; the
// owner lays it out again each frame. Neither the path nor the source frame is owned.
#pragma once

#include <cstdint>

#include "Quad.h"
#include "Vector.h"

class BezierPath;

class BeamRibbon : public Quad {
public:
    explicit BeamRibbon(int32_t sections);
    ~BeamRibbon() override;

    void setPath(const BezierPath* newPath) { path = newPath; }
    // The frame whose texture, texture rectangle and height the band uses; resets every section.
    void setSkin(Quad* source);
    // Lays the sections from start to end (path distances), each clamped to lowest .. highest.
    void layout(float start, float end, float lowest, float highest);
    // The right edge of the last section, relative to the ribbon's origin.
    Vector endPoint() const;
    // Where the first section lies on the path (the owner puts its renderable there).
    Vector origin3() const { return firstPoint; }

    bool bPathTexturing = false;   // repeat the texture along the path instead of stretching it once
    float widthScale = 1.0f;
    float taper = 0.0f;            // 0 constant width, 1 follows the sine envelope
    float sideSplit = 0.5f;        // share of the width on the left of the path
    float textureOffset = 0.0f;
    float leadIn = 0.0f;           // width grows over (source height x leadIn) past the lower clamp
    const BezierPath* path = nullptr;
    Quad* sourceSkin = nullptr;
    const int32_t sections;

private:
    Vector firstPoint;
};
