// QuadStrip: the vertex layout, straight and bent, and the point mappings between the shapes.
#include "QuadStrip.h"

#include <algorithm>
#include <cmath>

#include "Qel.h"
#include "QelMath.h"
#include "Texture.h"

namespace {
// Bends smaller than this in magnitude count as straight in the layout and in both point mappings.
constexpr float kStraight = 0.001f;
// Caps the pairs, so a strip holds at most 131072 vertices.
constexpr int32_t kMaxPairs = 1 << 16;
constexpr UColor kWhite = 0xffffffffu;
}  // namespace

QuadStrip::QuadStrip() = default;

void QuadStrip::setSkin(Quad* source) {
    if (!source) return;
    pTexture = source->pTexture;
    frameRect = source->frameRect;
    // Without a texture the old texture coordinates stay, and updateGeometry then returns early.
    if (pTexture) pTexture->pixelToUV(frameRect, uvTopLeft, uvBottomRight);
    updateGeometry();
}

void QuadStrip::rebuild() {
    // A negative pairCount leaves the buffer empty. Pair i keeps its upper vertex at 2i and its
    // lower vertex at 2i + 1.
    vertexBuffer.resize(2 * std::clamp(pairCount, 0, kMaxPairs));
    for (int32_t i = 0; i < vertexBuffer.count; ++i) {
        vertexBuffer.vertices[i].z = 0.0f;
        vertexBuffer.vertices[i].color = kWhite;
    }
    updateGeometry();
}

float QuadStrip::pairFraction(int32_t i) const {
    const int32_t n = pairs();
    // 0 at the first pair and 1 at the last; 5 pairs give 0, 0.25, 0.5, 0.75, 1. A single pair
    // gets 0.
    return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
}

void QuadStrip::updateGeometry() {
    if (!pTexture) return;
    const float uL = uvTopLeft.u, vT = uvTopLeft.v, uR = uvBottomRight.u, vB = uvBottomRight.v;
    Vertex* v = vertexBuffer.vertices;
    // Rotated, the frame's width runs along the strip's height.
    width = bRotated ? frameHeight() : frameWidth();
    height = bRotated ? frameWidth() : frameHeight();
    halfWidth = width / 2.0f;
    halfHeight = height / 2.0f;
    for (int32_t i = 0; i < pairs(); ++i) {
        const float f = pairFraction(i);
        Vertex& upper = v[2 * i];
        Vertex& lower = v[2 * i + 1];
        if (!bRotated) {
            // u runs from the frame's right edge at pair 0 to its left edge at the last pair,
            // matching x, which runs from +hw to -hw.
            upper.u = lower.u = uR + f * (uL - uR);
            upper.v = vT;
            lower.v = vB;
        } else {
            upper.v = lower.v = vT + f * (vB - vT);
            upper.u = uL;
            lower.u = uR;
        }
    }
    // The layout reads the halfWidth and halfHeight set just above, so it must come after them.
    layoutVertices();
}

void QuadStrip::layoutVertices() {
    const float hw = halfWidth, hh = halfHeight;
    Vertex* v = vertexBuffer.vertices;
    const bool straight = std::fabs(bend) < kStraight;
    // The arc keeps the strip's length and bend is the angle it sweeps: width 200 at bend pi/2
    // gives radius of about 127.3. A straight strip keeps its old radius.
    if (!straight) radius = width / bend;
    for (int32_t i = 0; i < pairs(); ++i) {
        const float f = pairFraction(i);
        Vertex& upper = v[2 * i];
        Vertex& lower = v[2 * i + 1];
        if (straight) {
            upper.x = lower.x = hw - 2.0f * hw * f;
            upper.y = hh;
            lower.y = -hh;
        } else {
            // The last pair stays put; the strip curls about (-hw, radius).
            const float a = bend * (1.0f - f) - QEL_PI_2;
            // At f = 1, a is -pi/2, so upper lands at (-hw, hh) and lower at (-hw, -hh), the same
            // place as in the straight layout.
            upper.x = std::cos(a) * (radius - hh) - hw;
            upper.y = std::sin(a) * (radius - hh) + radius;
            lower.x = std::cos(a) * (radius + hh) - hw;
            lower.y = std::sin(a) * (radius + hh) + radius;
        }
    }
    vertexBuffer.countWrite();
}

void QuadStrip::setBend(float b) {
    // NaN fails the comparison and becomes 0, as do infinities and magnitudes below kStraight.
    if (!(std::fabs(b) >= kStraight) || !std::isfinite(b)) b = 0.0f;
    // Only the first call in an engine frame saves the shape, so the previous shape is the one the
    // frame started with, however often the bend changes within it.
    if (bendFrame < theEngine->frameCount) {
        bendFrame = theEngine->frameCount;
        previousBend = bend;
        previousRadius = radius;
    }
    // The layout is redone only on a real change.
    if (b != bend) {
        bend = b;
        layoutVertices();
    }
}

void QuadStrip::setBentOrigin(int32_t anchor) {
    if (anchor < 0 || anchor > 9) return;
    // Columns are left, centre and right and rows run from -0.5 (codes 1 to 3) to +0.5 (codes 7 to
    // 9); codes 0 and 5 are the centre. Code 7 gives (-0.5 width, 0.5 height).
    static const float kColumn[10] = {0, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f};
    static const float kRow[10] = {0, -0.5f, -0.5f, -0.5f, 0, 0, 0, 0.5f, 0.5f, 0.5f};
    const Vector p = localToSkin(Vector(kColumn[anchor] * width, kRow[anchor] * height, 0.0f));
    origin = Vector(p.x, p.y, 0.0f);
}

Vector QuadStrip::bendPoint(Vector p, float withBend, float withRadius) const {
    if (std::fabs(withBend) < kStraight || std::fabs(width) < 0.0001f) return p;
    const float hw = halfWidth;
    // u is the same fraction the layout uses for 1 - f: 0 at x = -hw and 1 at x = +hw. A point at
    // x = -hw with any y maps to itself.
    const float u = hw != 0.0f ? (p.x + hw) / (2.0f * hw) : 0.0f;
    const float a = withBend * u - QEL_PI_2;
    const float d = withRadius - p.y;
    return Vector(std::cos(a) * d - hw, std::sin(a) * d + withRadius, 0.0f);
}

Vector QuadStrip::unbendPoint(Vector p, float withBend, float withRadius) const {
    if (std::fabs(withBend) < kStraight) return p;
    const float hw = halfWidth;
    // Takes the point's polar form about the circle centre (-hw, radius). With a negative bend the
    // radius is negative, so the angle is measured from +pi/2 and the distance is added instead of
    // subtracted. Unlike bendPoint, z is kept.
    const float X = p.x + hw, Y = p.y - withRadius;
    const float dist = std::sqrt(X * X + Y * Y);
    const float theta = std::atan2(Y, X);
    float u, y;
    if (withBend >= 0.0f) {
        u = (theta + QEL_PI_2) / withBend;
        y = withRadius - dist;
    } else {
        u = (theta - QEL_PI_2) / withBend;
        y = withRadius + dist;
    }
    return Vector(2.0f * hw * u - hw, y, p.z);
}

// 2 * width / pi is the diameter of the circle at a bend of pi, a half turn.
Vector QuadStrip::boundingCorner() { return Vector(-halfWidth, halfHeight + 2.0f * width / QEL_PI, 0.0f); }

Vector QuadStrip::localToSkin(Vector p) { return bendPoint(p, bend, radius); }

Vector QuadStrip::skinToLocal(Vector p) { return unbendPoint(p, bend, radius); }

Vector QuadStrip::localToSkinPrevious(Vector p) { return bendPoint(p, previousBend, previousRadius); }

Vector QuadStrip::skinToLocalPrevious(Vector p) {
    // The saved shape counts only in the frame it was saved; in any later frame the current bend
    // is also the previous one.
    if (bendFrame == theEngine->frameCount) return unbendPoint(p, previousBend, previousRadius);
    return unbendPoint(p, bend, radius);
}
