// QuadGroup: the grid, its layout along the tile borders and the per-cell draw.
#include "QuadGroup.h"

#include "ErrorManager.h"
#include "Quad.h"
#include "Renderable.h"

QuadGroup::QuadGroup() = default;

QuadGroup::~QuadGroup() = default;

void QuadGroup::setGrid(int32_t columnCount, int32_t rowCount) {
    columns = columnCount;
    rows = rowCount;
    cellCount = columns * rows;
    // A negative product gives no cells. Cells added by the resize start null, and layout needs
    // them all filled.
    cells.resize(cellCount > 0 ? static_cast<size_t>(cellCount) : 0, nullptr);
    vertexBuffer.resize(4 * cellCount);
}

void QuadGroup::layout() {
    QEL_ASSERT(columns > 0 && rows > 0);
    for (Quad* q : cells) QEL_ASSERT(q != nullptr);
    width = 0.0f;
    height = 0.0f;
    // Width is summed along the first row and height down the first column, as if every cell in a
    // column shares its width and every cell in a row shares its height. Example: a 2 × 2 grid of
    // 64 × 32 quads gives 128 × 64.
    for (int32_t c = 0; c < columns; ++c) width += cells[static_cast<size_t>(c)]->width;
    for (int32_t r = 0; r < rows; ++r) height += cells[static_cast<size_t>(r * columns)]->height;

    // Laying out starts at the top-left corner (−width/2, height/2), with y pointing up.
    float y = height / 2.0f;
    for (int32_t r = 0; r < rows; ++r) {
        float x = -width / 2.0f;
        const Quad* last = nullptr;
        for (int32_t c = 0; c < columns; ++c) {
            const int32_t e = r * columns + c;
            const Quad* q = cells[static_cast<size_t>(e)];
            // Cell e owns vertices 4e to 4e + 3, in the same corner order as a single Quad.
            Vertex* v = vertexBuffer.vertices + 4 * e;
            v[0].set(x, y, 0.0f, q->uvTopLeft.u, q->uvTopLeft.v, 0xffffffffu);
            v[1].set(x + q->width, y, 0.0f, q->uvBottomRight.u, q->uvTopLeft.v, 0xffffffffu);
            v[2].set(x, y - q->height, 0.0f, q->uvTopLeft.u, q->uvBottomRight.v, 0xffffffffu);
            v[3].set(x + q->width, y - q->height, 0.0f, q->uvBottomRight.u, q->uvBottomRight.v, 0xffffffffu);
            x += q->width;
            last = q;
        }
        // The next row starts lower by the height of this row's last cell.
        y -= last->height;
    }
    vertexBuffer.countWrite();
}

void QuadGroup::draw(Renderable* renderable) {
    vertexBuffer.setColor(renderable->color);
    // Each cell may sit on a different texture, so each gets its own draw of 4 vertices starting
    // at offset 4·i.
    for (int32_t i = 0; i < cellCount; ++i)
        vertexBuffer.draw(cells[static_cast<size_t>(i)]->pTexture, VertexBuffer::PRIM_TRIANGLE_STRIP, 4 * i, 4);
}
