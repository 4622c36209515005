// BoxSkin: the inner frame from the borders, the nine-slice layout and its three strips.
#include "BoxSkin.h"

#include "IntRect.h"
#include "Renderable.h"
#include "Texture.h"

// The buffer holds 24 vertices, 3 rows of 4 columns with 2 vertices each, so each row is one strip
// of 8 that covers its three cells.
BoxSkin::BoxSkin(Quad* source_) : source(source_) { vertexBuffer.resize(kVertexCount); }

float BoxSkin::naturalWidth() const {
    if (!source || !source->pTexture) return 0.0f;
    return source->frameWidth();
}

float BoxSkin::naturalHeight() const {
    if (!source || !source->pTexture) return 0.0f;
    return source->frameHeight();
}

void BoxSkin::setBorders(int32_t left, int32_t top, int32_t bottom, int32_t right) {
    borderLeft = left;
    borderTop = top;
    borderBottom = bottom;
    borderRight = right;
    if (source && source->pTexture) {
        // Borders are in the art's own pixels; the double-resolution art has k pixels for each.
        const int32_t k = Texture::artScale();
        const IntRect& f = source->frameRect;
        const IntRect inner(f.left + k * left, f.top + k * top, f.bottom - k * bottom, f.right - k * right);
        source->pTexture->pixelToUV(inner, innerTopLeft, innerBottomRight);
    }
    // Changing the borders resets the box to the source's natural size.
    fitSource();
}

void BoxSkin::fitSource() { setSize(naturalWidth(), naturalHeight()); }

void BoxSkin::setSize(float w, float h) {
    // A NaN fails the comparison with 0, so it also falls back to the natural size.
    width = w > 0.0f ? w : naturalWidth();
    height = h > 0.0f ? h : naturalHeight();
    const float W = width, H = height;
    // The column edges are centred on the origin, and the borders are used here unscaled; a width
    // of 100 with side borders of 10 gives -50, -40, 40 and 50.
    const float xs[4] = {-W / 2.0f, -W / 2.0f + static_cast<float>(borderLeft), W / 2.0f - static_cast<float>(borderRight),
                         W / 2.0f};
    // The row edges run from top to bottom with y pointing up.
    const float ys[4] = {H / 2.0f, H / 2.0f - static_cast<float>(borderTop), -H / 2.0f + static_cast<float>(borderBottom),
                         -H / 2.0f};
    // Without a source the outer coordinates span the whole texture, and the inner ones keep
    // whatever setBorders last stored.
    const TexCoord outerTopLeft = source ? source->uvTopLeft : TexCoord();
    const TexCoord outerBottomRight = source ? source->uvBottomRight : TexCoord(1.0f, 1.0f);
    const float us[4] = {outerTopLeft.u, innerTopLeft.u, innerBottomRight.u, outerBottomRight.u};
    const float ts[4] = {outerTopLeft.v, innerTopLeft.v, innerBottomRight.v, outerBottomRight.v};
    Vertex* v = vertexBuffer.vertices;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            // Vertex 8r+2c is the top of column c in row r and the next vertex is its bottom, so
            // the strip alternates between the two edges of the row.
            v[8 * r + 2 * c].set(xs[c], ys[r], 0.0f, us[c], ts[r], 0xffffffffu);
            v[8 * r + 2 * c + 1].set(xs[c], ys[r + 1], 0.0f, us[c], ts[r + 1], 0xffffffffu);
        }
    vertexBuffer.countWrite();
}

void BoxSkin::draw(Renderable* renderable) {
    vertexBuffer.setColor(renderable->color);
    Texture* texture = source ? source->pTexture : nullptr;
    // Without top and bottom borders the outer rows have no height.
    const bool middleOnly = borderTop == 0 && borderBottom == 0;
    for (int r = 0; r < 3; ++r) {
        if (middleOnly && r != 1) continue;
        // Each row is drawn from offset 8r, with 8 vertices.
        vertexBuffer.draw(texture, VertexBuffer::PRIM_TRIANGLE_STRIP, 8 * r, 8);
    }
}
