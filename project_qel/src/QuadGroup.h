// QuadGroup: the skin of a frame cut over several tile textures: a grid of quads, one per tile the
// frame touches, laid side by side and drawn as one skin of the frame's full size. The cells
// belong to their tiles; the group only points at them.
#pragma once

#include <cstdint>
#include <vector>

#include "Skin.h"

class Quad;

class QuadGroup : public Skin {
public:
    QuadGroup();
    ~QuadGroup() override;

    // columns x rows cells (new ones null) and four vertices per cell.
    void setGrid(int32_t columnCount, int32_t rowCount);
    // The size from the first row and column, then every cell's vertices; needs a full grid.
    void layout();
    // One draw call per cell, each with its cell's texture.
    void draw(Renderable* renderable) override;

    int32_t columns = 0;
    int32_t rows = 0;
    int32_t cellCount = 0;
    std::vector<Quad*> cells;   // row by row; not owned
};
