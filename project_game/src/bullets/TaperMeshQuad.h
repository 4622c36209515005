// TaperMeshQuad: the textured grid a taper beam draws: columns along the beam, rows across it,
// narrow at the start and wide at the far end, the texture repeated along the length and
// scrolling outward. Allocates its grid once; every later layout rewrites it in place.
#pragma once

#include <cstdint>
#include <vector>

#include "Quad.h"
#include "Vertex.h"

class TaperMeshQuad : public Quad {
public:
    TaperMeshQuad(int32_t columns, int32_t rows);
    ~TaperMeshQuad() override;

    // The reference's texture and frame; every row gets its v and opaque white.
    void copySkin(Quad* reference);
    // Length L along x (the far end at +L/2), width w0 at the start and w1 at the far end.
    void setShape(float length, float startWidth, float endWidth);
    void draw(Renderable* renderable) override;

    // The grid vertex of column i (0 at the far end) and row j (0 at the top).
    const Vertex& gridAt(int32_t i, int32_t j) const { return grid[static_cast<size_t>(j * (columns + 1) + i)]; }

    // Along-beam texture tiling: u follows x at the texture's own pixel scale. Only a frame as wide
    // as its whole texture tiles; any other is stretched once over the length.
    bool bTiled = false;
    bool tilesAlong() const;
    // The texture's slide along the beam, in texture pixels.
    float scrollOffset = 0.0f;
    std::vector<Vertex> grid;
    const int32_t columns;
    const int32_t rows;

private:
    Vertex& at(int32_t i, int32_t j) { return grid[static_cast<size_t>(j * (columns + 1) + i)]; }
    void rebuildStrips();
};
