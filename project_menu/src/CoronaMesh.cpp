// CoronaMesh: vertex 0 is the centre, 1 .. segmentCount the rim from the +x axis in increasing
// angle, and the last vertex closes the fan.
#include "CoronaMesh.h"

#include <cmath>

#include "Renderable.h"
#include "Texture.h"

namespace {
constexpr float kTwoPi = 6.2831855f;
// shapeCone spreads the rim from direction - π/8 to direction + π/8.
constexpr float kEighthPi = 0.3926991f;
constexpr UColor kOpaqueWhite = 0xffffffffu;
}  // namespace

// Segments below 1 become 1. The buffer holds the centre, the rim vertices and one closing vertex,
// so 64 segments give 66 vertices.
CoronaMesh::CoronaMesh(int32_t segments) : segmentCount(segments < 1 ? 1 : segments) {
    vertexBuffer.resize(segmentCount + 2);
}

// Integer division truncates. A frame 101 pixels wide at scale 2 gives 50 / 2 = 25.
float CoronaMesh::halfWidth() const {
    const int32_t s = Texture::artScale();
    return static_cast<float>((frameRect.width() / s) / 2);
}

float CoronaMesh::halfHeight() const {
    const int32_t s = Texture::artScale();
    return static_cast<float>((frameRect.height() / s) / 2);
}

void CoronaMesh::setTexture(Skin* source) {
    // A source that is not a Quad leaves no texture and an empty frame. The UVs are then left
    // unchanged because pixelToUV is skipped.
    const Quad* quad = dynamic_cast<const Quad*>(source);
    pTexture = quad ? quad->pTexture : nullptr;
    frameRect = quad ? quad->frameRect : IntRect();
    if (pTexture) pTexture->pixelToUV(frameRect, uvTopLeft, uvBottomRight);
    width = frameWidth();
    height = frameHeight();

    const float cu = (uvTopLeft.u + uvBottomRight.u) / 2.0f;
    const float cv = (uvTopLeft.v + uvBottomRight.v) / 2.0f;
    const float hw = halfWidth(), hh = halfHeight();
    const float ru = (uvBottomRight.u - uvTopLeft.u) / 2.0f;
    // fabs keeps the v radius positive whichever way the texture's v axis runs.
    const float rv = std::fabs(uvTopLeft.v - uvBottomRight.v) / 2.0f;
    Vertex* v = vertexBuffer.vertices;
    v[0].set(0.0f, 0.0f, 0.0f, cu, cv, kOpaqueWhite);
    for (int32_t i = 0; i < segmentCount; ++i) {
        const float a = (static_cast<float>(i) / static_cast<float>(segmentCount)) * kTwoPi;
        // The rim's UVs trace an ellipse inside the frame, so the texture is mapped onto the fan
        // as a disc.
        v[i + 1].set(std::cos(a) * hw, std::sin(a) * hh, 0.0f, cu + std::cos(a) * ru, cv + std::sin(a) * rv,
                     kOpaqueWhite);
    }
    // An amount of 0 collapses every rim vertex onto the centre. The fan draws nothing until
    // animateRim or a later shapeCone moves the rim.
    shapeCone(0.0f, 0.0f);
}

void CoronaMesh::shapeCone(float direction, float amount) {
    const float hw = halfWidth(), hh = halfHeight();
    const float from = direction - kEighthPi, to = direction + kEighthPi;
    Vertex* v = vertexBuffer.vertices;
    for (int32_t i = 0; i < segmentCount; ++i) {
        // t runs from 0 to 1 along the arc. The bulge sin(tπ) × amount is 0 at both ends and
        // equals amount at the middle. A single segment takes t = 0, which avoids dividing by
        // zero.
        const float t = segmentCount == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(segmentCount - 1);
        const float angle = from + t * (to - from);
        const float m = std::sin(t * static_cast<float>(M_PI)) * amount;
        v[i + 1].x = std::cos(angle) * (m * hw);
        v[i + 1].y = std::sin(angle) * (m * hh);
        v[i + 1].z = 0.0f;
    }
    // Closing on the centre leaves an open wedge rather than a full circle.
    closeFan(0);
}

void CoronaMesh::animateRim(float phase) {
    const float hw = halfWidth(), hh = halfHeight();
    Vertex* v = vertexBuffer.vertices;
    for (int32_t i = 0; i < segmentCount; ++i) {
        const float a = (static_cast<float>(i) / static_cast<float>(segmentCount)) * kTwoPi;
        // The radius factor is 1 + 0.25·cos(5a + φ) + 0.125·cos(16a + φ). For example, a = 0 and φ
        // = 0 give 1.375.
        float r = static_cast<float>(std::cos(static_cast<double>(5.0f * a + phase)) * 0.25 + 1.0);
        r = static_cast<float>(r + std::cos(static_cast<double>(16.0f * a + phase)) * 0.125);
        v[i + 1].x = std::cos(a) * (hw * r);
        v[i + 1].y = std::sin(a) * (r * hh);
        v[i + 1].z = 0.0f;
    }
    // Closing on rim vertex 1 joins the last triangle back to the first, completing the circle.
    closeFan(1);
}

void CoronaMesh::closeFan(int32_t copyOf) {
    vertexBuffer.vertices[segmentCount + 1] = vertexBuffer.vertices[copyOf];
    vertexBuffer.countWrite();
}

void CoronaMesh::draw(Renderable* renderable) {
    // The renderable's colour is applied on every draw, so alpha fades on the owner reach the fan.
    vertexBuffer.setColor(renderable->color);
    vertexBuffer.draw(pTexture, VertexBuffer::PRIM_TRIANGLE_FAN, 0, -1);
}
