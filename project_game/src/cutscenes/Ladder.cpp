// Ladder: a vertex pair every 12 units along the route, collapsing onto the end beyond it.
#include "Ladder.h"

#include <algorithm>
#include <cmath>

#include "BezierPath.h"
#include "EffectResources.h"
#include "Quad.h"
#include "Texture.h"

Ladder::Ladder() {
    strip = new Quad();
    strip->pTexture = EffectResources::texture(L"ladder");
    pSkin = strip;
    // The quad is marked as the renderable's own skin, so the ribbon draws itself through pSkin.
    bOwnsSkin = true;
}

void Ladder::update(const BezierPath& route, float distance) {
    const float d = std::max(0.0f, distance);
    // The count is the number of vertex pairs. At distance 30 it is trunc(4.5) = 4, with pairs at
    // 0, 12, 24 and 30. At distance 24 it is 4 with the last two pairs both at 24. At distance 0
    // it is 2, both pairs at the start.
    const int32_t c = static_cast<int32_t>(std::trunc(d / STEP + 2.0f));
    VertexBuffer& buffer = strip->vertexBuffer;
    buffer.resize(2 * c);
    Texture* texture = strip->pTexture;
    Quad* first = texture && !texture->skins.empty() ? dynamic_cast<Quad*>(texture->skins[0]) : nullptr;
    const float frameH = first ? first->frameHeight() : 0.0f;
    // The half-width is half of one frame's height, so the ribbon is as wide as one frame is high.
    const float h = frameH * 0.5f;
    // A fallback of 1 keeps the texture coordinates below from dividing by zero when the texture
    // or its size is missing.
    const float texW = texture && texture->width > 0 ? static_cast<float>(texture->width) : 1.0f;
    const float texH = texture && texture->height > 0 ? static_cast<float>(texture->height) : 1.0f;
    for (int32_t i = 0; i < 2 * c; ++i) {
        // Both vertices of a pair share i / 2 as their step. Any step past the distance is clamped
        // onto it, which collapses the spare pairs onto the end.
        const float s = std::min(d, static_cast<float>(i / 2) * STEP);
        float a = 0.0f;
        const Vector p = route.evaluate(&a, false, false, s);
        // The two vertices stand a quarter turn either side of the route's direction a, one on
        // each side of the centre line.
        const float side = (i % 2 == 0) ? 1.5707963f : -1.5707963f;
        // u grows with the length, so the picture repeats once per texture width; v spans only the
        // first frame's height.
        buffer.vertices[i].set(p.x + h * std::cos(a + side), p.y + h * std::sin(a + side), p.z, s / texW,
                               i % 2 == 0 ? 0.0f : frameH / texH, 0xffffffffu);
    }
    buffer.countWrite();
}
