// BeamRibbon: section reset and the layout along the path.
#include "BeamRibbon.h"

#include <algorithm>
#include <cmath>

#include "BezierPath.h"
#include "Texture.h"

namespace {
constexpr float kBeamRibbonPi = 3.14159265358979323846f;
}

// At least one section. Each section has two vertices, left then right, so the buffer holds 2 *
// sections.
BeamRibbon::BeamRibbon(int32_t sections_) : sections(std::max(1, sections_)) { vertexBuffer.resize(2 * sections); }

BeamRibbon::~BeamRibbon() = default;

void BeamRibbon::setSkin(Quad* source) {
    sourceSkin = source;
    if (source) {
        pTexture = source->pTexture;
        frameRect = source->frameRect;
        uvTopLeft = source->uvTopLeft;
        uvBottomRight = source->uvBottomRight;
        if (pTexture) pTexture->pixelToUV(frameRect, uvTopLeft, uvBottomRight);
        // Only the size: the four corners of a plain quad would not fit a one-section band.
        width = source->width;
        height = source->height;
    }
    // Every section starts collapsed at the origin, with the left u and the frame's top and bottom
    // v, until the first layout.
    for (int32_t i = 0; i < sections; ++i) {
        vertexBuffer.vertices[2 * i].set(0.0f, 0.0f, 0.0f, uvTopLeft.u, uvTopLeft.v, 0xffffffffu);
        vertexBuffer.vertices[2 * i + 1].set(0.0f, 0.0f, 0.0f, uvTopLeft.u, uvBottomRight.v, 0xffffffffu);
    }
    vertexBuffer.countWrite();
}

void BeamRibbon::layout(float start, float end, float lowest, float highest) {
    const float sourceHeight = sourceSkin ? sourceSkin->height : 0.0f;
    const float sourceWidth = sourceSkin ? sourceSkin->width : 0.0f;
    const float pathLength = path ? path->totalLength : 0.0f;
    float reach = 0.0f;   // farthest vertex from the origin, for the bounds
    for (int32_t i = 0; i < sections; ++i) {
        // o is the section's share of the way along (0 to 1). e is a sine envelope: 0 at both
        // ends, 1 in the middle. With 3 sections and taper 0.5, the width factors are 0.5, 1 and
        // 0.5.
        const float o = sections > 1 ? static_cast<float>(i) / static_cast<float>(sections - 1) : 0.0f;
        const float e = sections > 1 ? std::sin(kBeamRibbonPi * o) : 0.0f;
        float w = sourceHeight * widthScale * (1.0f - taper + taper * e);
        // With path texturing, u covers path length over the source width, one repeat per source
        // width of path. Otherwise it covers the frame's u range once.
        const float u = bPathTexturing
                            ? textureOffset + (sourceWidth != 0.0f ? pathLength / sourceWidth : 0.0f) * o
                            : textureOffset + uvTopLeft.u + (uvBottomRight.u - uvTopLeft.u) * o;
        float s = start + (end - start) * o;
        s = std::min(std::max(s, lowest), highest);
        // Width ramps from 0 at lowest to full at lowest + height x leadIn. With height 16 and
        // leadIn 2, a section 8 past lowest gets a quarter. A source height of 0 gives width 0.
        if (leadIn > 0.0f) {
            const float g = lowest + sourceHeight * leadIn;
            w *= g == lowest ? 0.0f : std::clamp((s - lowest) / (g - lowest), 0.0f, 1.0f);
        }
        float a = 0.0f;
        // A path without segments has no pose: the section stays at the origin.
        const Vector p = path && path->segmentCount() > 0 ? path->evaluate(&a, true, true, s) : Vector();
        // Sections are placed relative to the first one, which the owner reads through origin3.
        if (i == 0) firstPoint = p;
        const Vector rel = p - firstPoint;
        // The normal is the path angle turned a quarter turn. The left vertex lies sideSplit of
        // the width along it, the right one the rest against it.
        const float nx = std::cos(a + kBeamRibbonPi / 2), ny = std::sin(a + kBeamRibbonPi / 2);
        const float left = sideSplit * w, right = (1.0f - sideSplit) * w;
        Vertex& l = vertexBuffer.vertices[2 * i];
        Vertex& r = vertexBuffer.vertices[2 * i + 1];
        l.x = rel.x + nx * left;
        l.y = rel.y + ny * left;
        r.x = rel.x - nx * right;
        r.y = rel.y - ny * right;
        l.z = r.z = rel.z;
        l.u = r.u = u;
        reach = std::max({reach, std::fabs(l.x), std::fabs(l.y), std::fabs(r.x), std::fabs(r.y)});
    }
    // The bounds form a square centred on the origin, twice the largest vertex coordinate across.
    width = height = 2.0f * reach;
    vertexBuffer.countWrite();
}

Vector BeamRibbon::endPoint() const {
    // Index 2 * sections - 1 is the right vertex of the last section.
    const Vertex& v = vertexBuffer.vertices[2 * sections - 1];
    return Vector(v.x, v.y, v.z);
}
