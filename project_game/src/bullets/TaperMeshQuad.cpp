// TaperMeshQuad: the grid's texture rows, its wedge layout and the banded draw.
#include "TaperMeshQuad.h"

#include <algorithm>

#include "Renderable.h"
#include "Texture.h"

TaperMeshQuad::TaperMeshQuad(int32_t columns_, int32_t rows_)
    : columns(std::max(1, columns_)), rows(std::max(1, rows_)) {
    grid.resize(static_cast<size_t>((columns + 1) * (rows + 1)));
    vertexBuffer.resize(rows * (columns + 1) * 2);
}

TaperMeshQuad::~TaperMeshQuad() = default;

void TaperMeshQuad::copySkin(Quad* reference) {
    if (!reference) return;
    pTexture = reference->pTexture;
    frameRect = reference->frameRect;
    uvTopLeft = reference->uvTopLeft;
    uvBottomRight = reference->uvBottomRight;
    if (pTexture) pTexture->pixelToUV(frameRect, uvTopLeft, uvBottomRight);
    for (int32_t j = 0; j <= rows; ++j) {
        const float v = uvTopLeft.v + (uvBottomRight.v - uvTopLeft.v) * static_cast<float>(j) / static_cast<float>(rows);
        for (int32_t i = 0; i <= columns; ++i) {
            at(i, j).v = v;
            at(i, j).color = 0xffffffffu;
        }
    }
}

void TaperMeshQuad::setShape(float length, float startWidth, float endWidth) {
    const float L = length;
    width = L;
    height = std::max(startWidth, endWidth);
    const float textureWidth = pTexture && pTexture->width > 0 ? static_cast<float>(pTexture->width) : 1.0f;
    const bool repeats = tilesAlong();
    for (int32_t i = 0; i <= columns; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(columns);
        const float x = L / 2.0f - L * k;
        const float w = endWidth + (startWidth - endWidth) * k;
        // Untiled, the frame is stretched once over the length, its left edge at the start.
        const float u = repeats ? (x - scrollOffset) / textureWidth : uvBottomRight.u + (uvTopLeft.u - uvBottomRight.u) * k;
        for (int32_t j = 0; j <= rows; ++j) {
            Vertex& p = at(i, j);
            p.x = x;
            p.y = w / 2.0f - w * static_cast<float>(j) / static_cast<float>(rows);
            p.z = 0.0f;
            p.u = u;
        }
    }
    rebuildStrips();
}

bool TaperMeshQuad::tilesAlong() const {
    // The hardware repeats whole textures: a frame that is only part of its texture (a sheet's
    // frame, or a small picture padded out to the texture's size) would repeat its neighbours or
    // the empty padding along the beam.
    return bTiled && uvTopLeft.u <= 0.0f && uvBottomRight.u >= 1.0f;
}

void TaperMeshQuad::rebuildStrips() {
    int32_t n = 0;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t i = 0; i <= columns; ++i) {
            vertexBuffer.vertices[n++] = at(i, r);
            vertexBuffer.vertices[n++] = at(i, r + 1);
        }
    vertexBuffer.countWrite();
}

void TaperMeshQuad::draw(Renderable* renderable) {
    vertexBuffer.setColor(renderable->color);
    const int32_t band = 2 * (columns + 1);
    for (int32_t r = 0; r < rows; ++r) vertexBuffer.draw(pTexture, VertexBuffer::PRIM_TRIANGLE_STRIP, r * band, band);
}
