// TileGrid: the border and step arithmetic, the cells of a frame and the upload copies.
#include "TileGrid.h"

#include <algorithm>

// A border is set only on an axis where the image is larger than a tile. A bordered step gives up
// 2 x s pixels of the tile, one border on each side at art scale s. If the tile is no larger than
// 2 x s, the step is not positive and columns and rows stay 0.
TileGrid::TileGrid(int32_t imageW, int32_t imageH, int32_t tileW, int32_t tileH, int32_t s)
    : imageWidth(imageW), imageHeight(imageH), tileWidth(tileW), tileHeight(tileH) {
    borderX = imageW > tileW ? 1 : 0;
    borderY = imageH > tileH ? 1 : 0;
    stepX = borderX ? tileW - 2 * s : tileW;
    stepY = borderY ? tileH - 2 * s : tileH;
    if (!isValid() || imageW <= 0 || imageH <= 0) return;
    // Ceiling division. For example, an image 600 wide, tile 256 and s = 1 give borderX 1 and
    // stepX 254, so columns = 599 / 254 + 1 = 3, whose steps cover 0..762.
    columns = (imageW - 1) / stepX + 1;
    rows = (imageH - 1) / stepY + 1;
}

// The right and bottom edges are exclusive, hence the -1. For example, stepX 254 and a frame from
// 300 to 400 give c0 = 1 and c1 = 399 / 254 = 1.
void TileGrid::cellRange(const IntRect& frame, int32_t& c0, int32_t& r0, int32_t& c1, int32_t& r1) const {
    c0 = frame.left / stepX;
    r0 = frame.top / stepY;
    // An empty frame still gets the one cell it starts in. (64 bits: a right edge of INT32_MIN.)
    c1 = std::max(c0, static_cast<int32_t>((static_cast<int64_t>(frame.right) - 1) / stepX));
    r1 = std::max(r0, static_cast<int32_t>((static_cast<int64_t>(frame.bottom) - 1) / stepY));
}

bool TileGrid::liesOnTiles(const IntRect& frame) const {
    if (!isValid()) return false;
    int32_t c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    cellRange(frame, c0, r0, c1, r1);
    return c0 >= 0 && c1 < columns && r0 >= 0 && r1 < rows;
}

std::vector<TileGrid::Cell> TileGrid::cellsOf(const IntRect& frame, int32_t& columnsOut, int32_t& rowsOut) const {
    std::vector<Cell> cells;
    columnsOut = rowsOut = 0;
    if (!isValid()) return cells;
    int32_t c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    cellRange(frame, c0, r0, c1, r1);
    columnsOut = c1 - c0 + 1;
    rowsOut = r1 - r0 + 1;
    for (int32_t r = r0; r <= r1; ++r) {
        // The frame is clipped to this tile's step span, then shifted by the border so that it
        // indexes the tile's pixels, where index 0 is the border. With stepX 254, borderX 1 and a
        // frame from 300 to 400 in column 1, left is 46 and right is 146, so the rect spans x
        // 47..147.
        const int32_t top = std::clamp(frame.top - r * stepY, 0, stepY);
        const int32_t bottom = std::clamp(frame.bottom - r * stepY, 0, stepY);
        for (int32_t c = c0; c <= c1; ++c) {
            const int32_t left = std::clamp(frame.left - c * stepX, 0, stepX);
            const int32_t right = std::clamp(frame.right - c * stepX, 0, stepX);
            Cell cell;
            // A frame reaching past the image names a tile that does not exist.
            cell.tile = (c >= 0 && c < columns && r >= 0 && r < rows) ? r * columns + c : -1;
            cell.rect = IntRect(left + borderX, top + borderY, bottom + borderY, right + borderX);
            cells.push_back(cell);
        }
    }
    return cells;
}

std::vector<TileGrid::Copy> TileGrid::uploadCopies() const {
    std::vector<Copy> copies;
    if (!isValid()) return copies;
    const int32_t W = imageWidth, H = imageHeight;
    int32_t k = 0;
    // Each tile's source is its step span widened by the border on every bordered side, so
    // neighbouring tiles overlap and a tile's border holds its neighbour's pixels. k numbers the
    // tiles row by row, the same order that cellsOf uses.
    for (int32_t ty = 0, row = 0; ty < H; ty += stepY, ++row) {
        const int32_t yEnd = std::min(ty + stepY, H);
        for (int32_t tx = 0, column = 0; tx < W; tx += stepX, ++column, ++k) {
            const int32_t xEnd = std::min(tx + stepX, W);
            IntRect r(tx - borderX, ty - borderY, yEnd + borderY, xEnd + borderX);
            IntPoint d(0, 0);
            const bool leftEdge = r.left < 0, topEdge = r.top < 0, rightEdge = r.right > W, bottomEdge = r.bottom > H;
            // If the widened span starts before the image, it is clipped to 0 and the block is
            // written one pixel in, leaving the tile's first column or row for the repeated edge
            // pixel.
            if (leftEdge) { r.left = 0; d.x = 1; }
            if (topEdge) { r.top = 0; d.y = 1; }
            if (rightEdge) r.right = W;
            if (bottomEdge) r.bottom = H;
            auto add = [&](const IntRect& source, const IntPoint& dest) {
                Copy copy;
                copy.tile = k;
                copy.column = column;
                copy.row = row;
                copy.source = source;
                copy.dest = dest;
                copies.push_back(copy);
            };
            add(r, d);
            // The image's edge pixels stand in for the neighbour the border would show.
            if (leftEdge) add(IntRect(r.left, r.top, r.bottom, r.left + 1), IntPoint(0, d.y));
            if (topEdge) add(IntRect(r.left, r.top, r.top + 1, r.right), IntPoint(d.x, 0));
            // The repeated right column lands just past the copied block: at d.x plus the block's
            // width.
            if (rightEdge) add(IntRect(r.right - 1, r.top, r.bottom, r.right), IntPoint(d.x + r.right - r.left, d.y));
            if (bottomEdge) add(IntRect(r.left, r.bottom - 1, r.bottom, r.right), IntPoint(d.x, d.y + r.bottom - r.top));
        }
    }
    return copies;
}

// The copies are worked out on this grid, the real image, then renumbered by column and row into
// built's grid. Copies that fall on a column or row built lacks, or that would overrun built's
// tile size, are dropped whole, not clipped.
std::vector<TileGrid::Copy> TileGrid::uploadCopiesInto(const TileGrid& built) const {
    std::vector<Copy> kept;
    for (Copy copy : uploadCopies()) {
        if (copy.column >= built.columns || copy.row >= built.rows) continue;
        // Steps and borders may differ from the built grid's: keep each block inside its tile.
        if (copy.dest.x + copy.source.width() > built.tileWidth || copy.dest.y + copy.source.height() > built.tileHeight)
            continue;
        copy.tile = copy.row * built.columns + copy.column;
        kept.push_back(copy);
    }
    return kept;
}
