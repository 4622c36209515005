// BezierSegment: evaluation and the sampling of length and directions.
#include "BezierSegment.h"

#include <cmath>

#include "QelMath.h"

// Length and sample angles are computed here once, so changing the points afterwards needs another
// calcLength.
BezierSegment::BezierSegment(Vector start, Vector startTangent, Vector end, Vector endTangent)
    : p0(start), t0(startTangent), p1(end), t1(endTangent) {
    calcLength();
}

Vector BezierSegment::pointAt(float t) const { return bezierPoint(p0, t0, p1, t1, t); }

Vector BezierSegment::linearAt(float t) const {
    t = clamp01(t);
    return p0 + (p1 - p0) * t;
}

// With 8 samples the loop visits t = 0, 1/7 … 6/7. It takes each direction towards the point 1/128
// further on and sums the polyline through those points. The last leg to p1 and one final angle
// complete 8 angles; that angle is t1's direction, or the last leg's when t1 is zero.
void BezierSegment::calcLength() {
    const int32_t n = sampleCount;
    length = 0.0f;
    sampleAngles.clear();
    sampleAngles.reserve(static_cast<size_t>(n));
    Vector previous = p0;
    for (int32_t i = 0; i < n - 1; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const Vector p = pointAt(t);
        const Vector q = pointAt(t + 1.0f / 128.0f);
        sampleAngles.push_back(std::atan2(q.y - p.y, q.x - p.x));
        length += (p - previous).length();
        previous = p;
    }
    const bool noEndTangent = t1.x == 0.0f && t1.y == 0.0f && t1.z == 0.0f;
    sampleAngles.push_back(noEndTangent ? std::atan2(p1.y - previous.y, p1.x - previous.x) : std::atan2(t1.y, t1.x));
    length += (p1 - previous).length();
}
