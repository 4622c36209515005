// GridWarp: a skin that draws a source image through a grid of points that can ripple (parts of
// bosses, planet effects). Owns its base and working grids; the source quad is not owned and must
// outlive it. One triangle strip per row of cells.
#pragma once

#include <cstdint>
#include <vector>

#include "Quad.h"
#include "Skin.h"
#include "Vertex.h"

class GridWarp : public Skin {
public:
    // Negative counts are taken as 0.
    GridWarp(Quad* source, int32_t columns, int32_t rows);

    // Every point moves amplitude units along the circle at phase + f x columnFactor + e x rowFactor.
    virtual void warp(double phase, float amplitude, float columnFactor, float rowFactor);
    void draw(Renderable* renderable) override;

    Quad* source = nullptr;   // not owned
    std::vector<Vertex> baseGrid;
    std::vector<Vertex> workGrid;
    int32_t columns = 0;
    int32_t rows = 0;

private:
    size_t pointIndex(int32_t row, int32_t column) const {
        return static_cast<size_t>(row) * static_cast<size_t>(columns + 1) + static_cast<size_t>(column);
    }
    float columnFraction(int32_t j) const { return columns ? static_cast<float>(j) / static_cast<float>(columns) : 0.0f; }
    float rowFraction(int32_t i) const { return rows ? static_cast<float>(i) / static_cast<float>(rows) : 0.0f; }
};
