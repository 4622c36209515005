// BezierPath: the game's curve, a chain of cubic segments evaluated by distance along it, in one
// of three styles (true curve, straight chords, chords with the curve's direction). A member of
// its owner, never in the scene tree; owns its segments.
#pragma once

#include <cstdint>

#include "QelBase.h"
#include "Vector.h"

class BezierSegment;

class BezierPath : public QelBase {
public:
    enum Style : int32_t { STYLE_BEZIER = 0, STYLE_LINEAR = 1, STYLE_MIXED = 2 };

    BezierPath();
    ~BezierPath() override;

    void addPoint(Vector xy, float depth, Vector tangentXY, float tangentDepth);
    // Back to the first point with its tangent; distances wrap from then on.
    void close();
    void clear();

    // Position (x, y) and depth (z) at a distance along the path; the direction there into
    // *angleOut when given. Fatal on a path without segments.
    Vector evaluate(float* angleOut, bool extrapolateEnd, bool extrapolateStart, float distance) const;
    Vector evaluateLinear(float* angleOut, bool extrapolateEnd, bool extrapolateStart, float distance) const;
    Vector evaluateMixed(float* angleOut, bool extrapolateEnd, bool extrapolateStart, float distance) const;
    Vector evaluateStyle(float* angleOut, float distance) const;
    // The same at a path parameter u (distance u x totalLength).
    Vector evaluateParam(float* angleOut, bool extrapolateEnd, bool extrapolateStart, float u) const;
    Vector evaluateLinearParam(float* angleOut, bool extrapolateEnd, bool extrapolateStart, float u) const;
    Vector evaluateMixedParam(float* angleOut, bool extrapolateEnd, bool extrapolateStart, float u) const;
    Vector evaluateStyleParam(float* angleOut, float u) const;

    static float tangentAngle(const BezierSegment& segment, float t);
    static float chordAngle(const BezierSegment& segment);

    // A received path replaces the segments held (the style and a pending point stay).
    void netSerializeChildren(Packet* packet) override;

    int32_t segmentCount() const { return static_cast<int32_t>(segments.getCount()); }
    const BezierSegment* segmentAt(int32_t i) const;

    float totalLength = 0.0f;
    int32_t style = STYLE_BEZIER;
    QelBase segments;
    uint8_t loop = 0;
    uint8_t hasPendingPoint = 0;
    Vector pendingPoint;
    Vector pendingTangent;

private:
    enum Kind { BEZIER, LINEAR, MIXED };
    Vector evaluateKind(Kind kind, float* angleOut, bool extrapolateEnd, bool extrapolateStart, float distance) const;
    // The segment at distance d and the segment's own t.
    const BezierSegment* lookup(float d, float& t) const;
    void appendSegment(Vector start, Vector startTangent, Vector end, Vector endTangent);
};
