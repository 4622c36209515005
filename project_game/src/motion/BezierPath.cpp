// BezierPath: building, the distance lookup, the three evaluation styles and replication.
#include "BezierPath.h"

#include <cmath>

#include "BezierSegment.h"
#include "ErrorManager.h"
#include "InterpolatedValue.h"
#include "Packet.h"

// Starts as an empty open path with no pending point; the style keeps its default from the header.
BezierPath::BezierPath() { clear(); }

BezierPath::~BezierPath() { segments.destroyAllChildren(); }

// Empties the path for reuse. The style is not reset, so a cleared path evaluates in the same
// style once points are added again.
void BezierPath::clear() {
    loop = 0;
    hasPendingPoint = 0;
    totalLength = 0.0f;
    segments.destroyAllChildren();
}

// The segment measures itself in its constructor, so totalLength stays the sum of all segment
// lengths in list order, which is what lookup walks.
void BezierPath::appendSegment(Vector start, Vector startTangent, Vector end, Vector endTangent) {
    BezierSegment* s = new BezierSegment(start, startTangent, end, endTangent);
    segments.addTail(s);
    totalLength += s->length;
}

// The first point is only held as pending. The second makes the first segment, and each later one
// chains from the last segment's end point and tangent: points A, B, C give A→B and B→C, with
// totalLength = |AB| + |BC|.
void BezierPath::addPoint(Vector xy, float depth, Vector tangentXY, float tangentDepth) {
    const Vector point(xy.x, xy.y, depth);
    const Vector tangent(tangentXY.x, tangentXY.y, tangentDepth);
    if (hasPendingPoint) {
        appendSegment(pendingPoint, pendingTangent, point, tangent);
        hasPendingPoint = 0;
    } else if (const BezierSegment* last = static_cast<const BezierSegment*>(segments.lastChild)) {
        appendSegment(last->p1, last->t1, point, tangent);
    } else {
        pendingPoint = point;
        pendingTangent = tangent;
        hasPendingPoint = 1;
    }
}

// Needs at least one segment, so two points must come first. Appending the first segment's start
// and tangent makes the last segment end where the path began, and loop then makes lookup wrap
// distances with fmod.
void BezierPath::close() {
    const BezierSegment* first = static_cast<const BezierSegment*>(segments.firstChild);
    if (!first) ErrorManager::assertFailed(L"!segments.isEmpty()", __func__, __FILE__, __LINE__);
    addPoint(first->p0, first->p0.z, first->t0, first->t0.z);
    loop = 1;
}

const BezierSegment* BezierPath::segmentAt(int32_t i) const { return static_cast<const BezierSegment*>(segments.getAt(i)); }

// Interpolates between the segment's sampled angles: with 8 samples, t = 0.5 gives x = 3.5,
// halfway between samples 3 and 4. NaN or negative t reads as 0, t above 1 as 1, and t = 1 returns
// the last sample.
float BezierPath::tangentAngle(const BezierSegment& segment, float t) {
    const int32_t n = segment.sampleCount;
    if (!(t >= 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    const float x = static_cast<float>(n - 1) * t;
    const int32_t i = static_cast<int32_t>(x);
    if (i >= n - 1) return segment.sampleAngles[static_cast<size_t>(n - 1)];
    // Both angles are brought into [0, 2π) and one is shifted by 2π when they differ by more than
    // π, so the blend takes the short way round: 6.1 and 0.2 become -0.18 and 0.2, not a sweep
    // through π.
    auto wrap = [](float a) {
        float w = std::fmod(a, 6.2831855f);
        if (a < 0.0f) w += 6.2831855f;
        return w;
    };
    float a = wrap(segment.sampleAngles[static_cast<size_t>(i)]);
    const float b = wrap(segment.sampleAngles[static_cast<size_t>(i + 1)]);
    if (b - a > 3.1415927f) a += 6.2831855f;
    else if (a - b > 3.1415927f) a -= 6.2831855f;
    return a + std::fmod(x, 1.0f) * (b - a);
}

// Direction of the straight chord from p0 to p1 in the x-y plane; the tangents play no part.
float BezierPath::chordAngle(const BezierSegment& segment) {
    return std::atan2(segment.p1.y - segment.p0.y, segment.p1.x - segment.p0.x);
}

// Walks the segments adding lengths until the running sum passes e; t is then how far e lies into
// that segment. Lengths 100 and 50 with e = 120: the sum first passes at the second, so t = 1 -
// 30/50 = 0.4. On an open path, a distance at the end finds no greater sum and returns the last
// segment with t = 1.
const BezierSegment* BezierPath::lookup(float d, float& t) const {
    // A path of no length has one place only: its start (and no wrap by a length of 0).
    if (!(totalLength > 0.0f)) {
        t = 0.0f;
        return static_cast<const BezierSegment*>(segments.firstChild);
    }
    float e;
    if (loop) e = std::fmod(d, totalLength);
    else e = d < 0.0f ? 0.0f : (d > totalLength ? totalLength : d);
    // A NaN distance, or an infinite one turned into NaN by fmod, falls back to the start.
    if (!std::isfinite(e)) e = 0.0f;
    float sum = 0.0f;
    for (const BasicLink* link = segments.firstChild; link; link = link->next) {
        const BezierSegment* s = static_cast<const BezierSegment*>(link);
        sum += s->length;
        if (sum > e) {
            t = s->length > 0.0f ? 1.0f - (sum - e) / s->length : 0.0f;
            return s;
        }
    }
    t = 1.0f;
    return static_cast<const BezierSegment*>(segments.lastChild);
}

// BEZIER takes the curve point and tangent, LINEAR the chord point and chord direction, MIXED the
// chord point with the curve's direction. Extrapolation is tested before lookup wraps, so it
// applies to a closed path too.
Vector BezierPath::evaluateKind(Kind kind, float* angleOut, bool extrapolateEnd, bool extrapolateStart,
                                float d) const {
    if (!segments.firstChild) ErrorManager::assertFailed(L"!segments.isEmpty()", __func__, __FILE__, __LINE__);
    auto direction = [&](const BezierSegment& s, float t) {
        return kind == LINEAR ? chordAngle(s) : tangentAngle(s, t);
    };
    auto place = [&](const BezierSegment& s, float t) { return kind == BEZIER ? s.pointAt(t) : s.linearAt(t); };
    // Past the end the path goes on straight along the end direction at the end's depth:
    // totalLength 300, d = 350 and angle 0 give a point 50 units beyond the end in x.
    if (extrapolateEnd && d > totalLength) {
        const BezierSegment& last = *static_cast<const BezierSegment*>(segments.lastChild);
        const float a = direction(last, 1.0f);
        if (angleOut) *angleOut = a;
        const Vector end = place(last, 1.0f);
        const float over = d - totalLength;
        return Vector(end.x + std::cos(a) * over, end.y + std::sin(a) * over, end.z);
    }
    // d is negative here, so adding cos and sin times d steps back against the start direction.
    if (d < 0.0f && extrapolateStart) {
        const BezierSegment& first = *static_cast<const BezierSegment*>(segments.firstChild);
        const float a = direction(first, 0.0f);
        if (angleOut) *angleOut = a;
        const Vector start = place(first, 0.0f);
        return Vector(start.x + std::cos(a) * d, start.y + std::sin(a) * d, start.z);
    }
    float t = 0.0f;
    const BezierSegment& s = *lookup(d, t);
    if (angleOut) *angleOut = direction(s, t);
    return place(s, t);
}

Vector BezierPath::evaluate(float* angleOut, bool extrapolateEnd, bool extrapolateStart, float d) const {
    return evaluateKind(BEZIER, angleOut, extrapolateEnd, extrapolateStart, d);
}
Vector BezierPath::evaluateLinear(float* angleOut, bool extrapolateEnd, bool extrapolateStart, float d) const {
    return evaluateKind(LINEAR, angleOut, extrapolateEnd, extrapolateStart, d);
}
Vector BezierPath::evaluateMixed(float* angleOut, bool extrapolateEnd, bool extrapolateStart, float d) const {
    return evaluateKind(MIXED, angleOut, extrapolateEnd, extrapolateStart, d);
}

// Picks the evaluation from the style field and never extrapolates; an unknown style is reported
// as an error.
Vector BezierPath::evaluateStyle(float* angleOut, float d) const {
    switch (style) {
    case STYLE_BEZIER: return evaluate(angleOut, false, false, d);
    case STYLE_LINEAR: return evaluateLinear(angleOut, false, false, d);
    case STYLE_MIXED: return evaluateMixed(angleOut, false, false, d);
    default: QEL_ERROR(L"Should not be here.");
    }
}

// u = 0.5 on a path of length 300 evaluates at distance 150; u outside [0, 1] is clamped, wrapped
// or extrapolated like any distance.
Vector BezierPath::evaluateParam(float* angleOut, bool extrapolateEnd, bool extrapolateStart, float u) const {
    return evaluate(angleOut, extrapolateEnd, extrapolateStart, u * totalLength);
}
Vector BezierPath::evaluateLinearParam(float* angleOut, bool extrapolateEnd, bool extrapolateStart, float u) const {
    return evaluateLinear(angleOut, extrapolateEnd, extrapolateStart, u * totalLength);
}
Vector BezierPath::evaluateMixedParam(float* angleOut, bool extrapolateEnd, bool extrapolateStart, float u) const {
    return evaluateMixed(angleOut, extrapolateEnd, extrapolateStart, u * totalLength);
}
Vector BezierPath::evaluateStyleParam(float* angleOut, float u) const { return evaluateStyle(angleOut, u * totalLength); }

// The same code writes and reads. Loop, total length (as a 16-bit float) and segment count come
// first. The segments then share their joins: the first sends its start and tangent, and every
// segment sends its end and tangent, so n segments take n + 1 pairs.
void BezierPath::netSerializeChildren(Packet* packet) {
    bool looping = loop != 0;
    packet->doBool(&looping);
    float length = totalLength;
    packet->doFloat16(&length);
    int32_t count = segmentCount();
    packet->doVarint(&count);
    if (packet->isWriting()) {
        bool first = true;
        for (const BasicLink* link = segments.firstChild; link; link = link->next) {
            const BezierSegment* s = static_cast<const BezierSegment*>(link);
            Vector v;
            if (first) {
                v = s->p0;
                packet->doVector2(&v);
                v = s->t0;
                packet->doVector2(&v);
                first = false;
            }
            v = s->p1;
            packet->doVector2(&v);
            v = s->t1;
            packet->doVector2(&v);
        }
        return;
    }
    // Reading: whatever the path held before is replaced, never appended to.
    segments.destroyAllChildren();
    // Each rebuilt segment starts at the previous one's end, matching the shared points the writer
    // left out.
    Vector start, startTangent;
    for (int32_t i = 0; i < count && !packet->isBroken(); ++i) {
        if (i == 0) {
            packet->doVector2(&start);
            packet->doVector2(&startTangent);
        }
        Vector end, endTangent;
        packet->doVector2(&end);
        packet->doVector2(&endTangent);
        // A segment is added only once both of its vectors were read whole.
        if (packet->isBroken()) break;
        segments.addTail(new BezierSegment(start, startTangent, end, endTangent));
        start = end;
        startTangent = endTangent;
    }
    // The received length is taken as sent rather than summed from the rebuilt segments, and it is
    // set even when reading stopped early.
    loop = looping ? 1 : 0;
    totalLength = length;
}
