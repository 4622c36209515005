// FlareRing: texture coordinates once per skin, positions per radius change.
#include "FlareRing.h"

#include <algorithm>
#include <cmath>

#include "QelMath.h"

namespace {
constexpr int32_t kMaxSegments = 1 << 16;
}

FlareRing::FlareRing(int32_t count) : segments(std::clamp(count, 0, kMaxSegments)) {
    vertexBuffer.resize(2 * segments + 2);
}

void FlareRing::copySkin(Quad* source, float uRepeat) {
    if (!takeFrame(source)) return;
    Vertex* v = vertexBuffer.vertices;
    // A frame as wide as its texture repeats by the texture's wrapping. A narrower one (a frame of a
    // sheet, or a picture in a texture padded to a larger size) would wrap into its neighbours or
    // the padding, which draws as gaps: there u runs to the frame's edge and back instead.
    const float left = uvTopLeft.u, right = uvBottomRight.u;
    const bool wholeWidth = left == 0.0f && right == 1.0f;
    for (int32_t k = 0; k <= segments; ++k) {
        const float phase = segments > 0 ? static_cast<float>(k) / static_cast<float>(segments) * uRepeat : 0.0f;
        float u = phase;
        if (!wholeWidth) {
            float t = std::fmod(std::fabs(phase), 2.0f);
            if (t > 1.0f) t = 2.0f - t;
            u = left + (right - left) * t;
        }
        v[2 * k].u = v[2 * k + 1].u = u;
        v[2 * k].v = uvTopLeft.v;
        v[2 * k + 1].v = uvBottomRight.v;
        v[2 * k].color = v[2 * k + 1].color = 0xffffffffu;
    }
    setRadii(0.0f, 0.0f);
}

void FlareRing::setRadii(float inner, float outer) {
    width = height = 2.0f * std::max(inner, outer);
    Vertex* v = vertexBuffer.vertices;
    for (int32_t k = 0; k < segments; ++k) {
        const float a = M_2PI * static_cast<float>(k) / static_cast<float>(segments);
        const float c = std::cos(a), s = std::sin(a);
        v[2 * k].x = c * inner;
        v[2 * k].y = s * inner;
        v[2 * k].z = 0.0f;
        v[2 * k + 1].x = c * outer;
        v[2 * k + 1].y = s * outer;
        v[2 * k + 1].z = 0.0f;
    }
    // The closing pair repeats the first (with no segments it is the first).
    for (int i : {0, 1}) {
        v[2 * segments + i].x = v[i].x;
        v[2 * segments + i].y = v[i].y;
        v[2 * segments + i].z = v[i].z;
    }
    vertexBuffer.countWrite();
}
