// TaperStrip: the texture rows per skin, positions and u per layout.
#include "TaperStrip.h"

#include <algorithm>

#include "Texture.h"

namespace {
constexpr int32_t kTaperStripMaxPairs = 1 << 16;
}

// The count is clamped before the buffer is sized, so a negative count gives no vertices.
TaperStrip::TaperStrip(int32_t n) : count(std::clamp(n, 0, kTaperStripMaxPairs)) { vertexBuffer.resize(2 * count); }

void TaperStrip::copySkin(Quad* source) {
    // Without a source nothing changes.
    if (!takeFrame(source)) return;
    Vertex* v = vertexBuffer.vertices;
    for (int32_t i = 0; i < count; ++i) {
        // Only v and colour are set here; x, y, z and u come from layout, which must run after
        // this for u to follow the new frame.
        v[2 * i].v = uvTopLeft.v;
        v[2 * i + 1].v = uvBottomRight.v;
        v[2 * i].color = v[2 * i + 1].color = 0xffffffffu;
    }
}

void TaperStrip::layout(float length, float startWidth, float endWidth) {
    width = length;
    // The height is the thicker end.
    height = std::max(startWidth, endWidth);
    const float W = pTexture ? static_cast<float>(pTexture->width) : 0.0f;
    Vertex* v = vertexBuffer.vertices;
    for (int32_t i = 0; i < count; ++i) {
        const float e = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        const float x = length / 2.0f - length * e;
        // t is the half thickness. Count 3, length 100, start 20 and end 10 give pairs at x 50, 0
        // and -50 with half thicknesses 5, 7.5 and 10.
        const float t = endWidth / 2.0f + e * (startWidth / 2.0f - endWidth / 2.0f);
        v[2 * i].x = v[2 * i + 1].x = x;
        v[2 * i].y = t;
        v[2 * i + 1].y = -t;
        v[2 * i].z = v[2 * i + 1].z = 0.0f;
        // A tiled texture lies under the strip at its own size.
        const float u = bPixelMapped && W > 0.0f ? (x - textureOffset.u) / W : uvBottomRight.u + e * (uvTopLeft.u - uvBottomRight.u);
        v[2 * i].u = v[2 * i + 1].u = u;
    }
    vertexBuffer.countWrite();
}
