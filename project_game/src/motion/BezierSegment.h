// BezierSegment: one cubic piece of a BezierPath, from p0 leaving along t0 to p1 arriving along t1
// (control points p0, p0 + t0, p1 - t1, p1). Samples its polyline length and eight directions
// once, when it is built, so that lookups never search.
#pragma once

#include <cstdint>
#include <vector>

#include "QelBase.h"
#include "Vector.h"

class BezierSegment : public QelBase {
public:
    static constexpr int32_t kSampleCount = 8;

    BezierSegment(Vector start, Vector startTangent, Vector end, Vector endTangent);

    Vector pointAt(float t) const;         // t clamped to [0, 1]
    Vector linearAt(float t) const;        // the chord, t clamped to [0, 1]
    void calcLength();

    float length = 0.0f;
    Vector p0, t0, p1, t1;
    int32_t sampleCount = kSampleCount;
    std::vector<float> sampleAngles;
};
