// Quad: the vertex layout (normal and pixel-mapped texture coordinates) and the tinted draw.
#include "Quad.h"

#include <cmath>

#include "Renderable.h"
#include "Texture.h"

QEL_IMPLEMENT_NAMED_CLASS(Quad, 0x002E694B, Skin::staticClass(), (qelFactory<Quad, BasicLink>))

namespace {
constexpr UColor kOpaqueWhite = 0xffffffffu;
}

// The four vertices are allocated once here; each setSize overwrites them in place.
Quad::Quad() { vertexBuffer.resize(4); }

void Quad::setSize(float w, float h) {
    width = w;
    height = h;
    // Corners go top-left, top-right, bottom-left, bottom-right with y up, the order in which a
    // triangle strip of four covers the rectangle.
    const float x[4] = {-w / 2.0f, w / 2.0f, -w / 2.0f, w / 2.0f};
    const float y[4] = {h / 2.0f, h / 2.0f, -h / 2.0f, -h / 2.0f};
    const TexCoord corner[4] = {uvTopLeft, TexCoord(uvBottomRight.u, uvTopLeft.v),
                                TexCoord(uvTopLeft.u, uvBottomRight.v), uvBottomRight};
    for (int i = 0; i < 4; ++i) {
        float u = corner[i].u, v = corner[i].v;
        if (bPixelMapped && pTexture) {
            // The texture at its own size under the quad, shifted by the offset.
            u = (x[i] - textureOffset.u) / static_cast<float>(pTexture->width);
            v = (-y[i] - textureOffset.v) / static_cast<float>(pTexture->height);
        }
        vertexBuffer.vertices[i].set(x[i], y[i], 0.0f, u, v, kOpaqueWhite);
    }
    vertexBuffer.countWrite();
}

float Quad::frameWidth() const {
    const float tw = pTexture ? static_cast<float>(pTexture->width) : 0.0f;
    // The u span keeps its sign but the v span is taken absolute, so vertically flipped
    // coordinates still give a positive height. A 256-wide texture with u from 0 to 0.25 gives 64.
    return tw * (uvBottomRight.u - uvTopLeft.u);
}

float Quad::frameHeight() const {
    const float th = pTexture ? static_cast<float>(pTexture->height) : 0.0f;
    return th * std::fabs(uvTopLeft.v - uvBottomRight.v);
}

void Quad::updateGeometry() { setSize(frameWidth(), frameHeight()); }

void Quad::draw(Renderable* renderable) {
    // The colour goes on the buffer at each draw, while the vertices stay opaque white.
    vertexBuffer.setColor(renderable->color);
    vertexBuffer.draw(pTexture, VertexBuffer::PRIM_TRIANGLE_STRIP, 0, -1);
}
