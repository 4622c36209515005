// GridWarp: the base grid over the source's frame, the ripple and the row strips.
#include "GridWarp.h"

#include <algorithm>
#include <cmath>

#include "Renderable.h"

namespace {
constexpr int32_t kMaxCells = 1024;   // per side
}

GridWarp::GridWarp(Quad* source_, int32_t columns_, int32_t rows_)
    : source(source_), columns(std::clamp(columns_, 0, kMaxCells)), rows(std::clamp(rows_, 0, kMaxCells)) {
    // Each of the rows is one strip of (columns + 1) × 2 vertices, interleaving its top and bottom
    // edges.
    vertexBuffer.resize(rows * (columns + 1) * 2);
    // The grid holds (rows + 1) × (columns + 1) points, stored row by row.
    baseGrid.resize(static_cast<size_t>(rows + 1) * static_cast<size_t>(columns + 1));
    // Without a source the grid collapses to a single point of zero size.
    const float W = source ? source->width : 0.0f, H = source ? source->height : 0.0f;
    const TexCoord a = source ? source->uvTopLeft : TexCoord();
    const TexCoord b = source ? source->uvBottomRight : TexCoord(1.0f, 1.0f);
    for (int32_t i = 0; i <= rows; ++i)
        for (int32_t j = 0; j <= columns; ++j) {
            // Points run left to right and top to bottom, with the texture coordinates spread
            // across the frame in step; with 4 columns, j = 1 gives f = 0.25 and x = -W/4.
            const float f = columnFraction(j), e = rowFraction(i);
            baseGrid[pointIndex(i, j)].set(-W / 2.0f + W * f, H / 2.0f - H * e, 0.0f, a.u + (b.u - a.u) * f,
                                           a.v + (b.v - a.v) * e, 0xffffffffu);
        }
    // The working grid starts as a copy, so warp only rewrites x and y and keeps the texture
    // coordinates and colours.
    workGrid = baseGrid;
    // A zero-amplitude warp fills the vertex buffer with the flat grid.
    warp(0.0, 0.0f, 0.0f, 0.0f);
}

void GridWarp::warp(double phase, float amplitude, float columnFactor, float rowFactor) {
    // Each point can move up to amplitude units each way, so the bounds grow by twice the
    // amplitude.
    width = (source ? source->width : 0.0f) + 2.0f * amplitude;
    height = (source ? source->height : 0.0f) + 2.0f * amplitude;
    for (int32_t i = 0; i <= rows; ++i)
        for (int32_t j = 0; j <= columns; ++j) {
            // The phase shifts across the grid by columnFactor over its width and rowFactor over
            // its height.
            const double angle = phase + static_cast<double>(columnFraction(j) * columnFactor) +
                                 static_cast<double>(rowFraction(i) * rowFactor);
            const Vertex& base = baseGrid[pointIndex(i, j)];
            Vertex& work = workGrid[pointIndex(i, j)];
            work.x = static_cast<float>(base.x + std::cos(angle) * amplitude);
            work.y = static_cast<float>(base.y + std::sin(angle) * amplitude);
        }
    Vertex* v = vertexBuffer.vertices;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t j = 0; j <= columns; ++j) {
            // Strip r starts at 2r(columns + 1), and each column adds a point of row r followed by
            // the one below it.
            const size_t at = static_cast<size_t>(2 * r * (columns + 1) + 2 * j);
            v[at] = workGrid[pointIndex(r, j)];
            v[at + 1] = workGrid[pointIndex(r + 1, j)];
        }
    vertexBuffer.countWrite();
}

void GridWarp::draw(Renderable* renderable) {
    // The renderable's colour is applied to the whole buffer on each draw.
    vertexBuffer.setColor(renderable->color);
    Texture* texture = source ? source->pTexture : nullptr;
    // With no rows nothing is drawn.
    for (int32_t r = 0; r < rows; ++r)
        vertexBuffer.draw(texture, VertexBuffer::PRIM_TRIANGLE_STRIP, 2 * r * (columns + 1), 2 * columns + 2);
}
