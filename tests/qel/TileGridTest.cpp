// TileGrid: borders and steps, the cells of frames, and the upload copies checked by running them
// on a numbered image: every tile pixel must hold its image pixel, its neighbour's or the edge's.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TileGrid.h"

namespace {

// Runs the copies into width x height tiles; pixel values are x + 1000 * y + 1, 0 when unwritten.
std::vector<std::vector<int32_t>> runCopies(const TileGrid& grid, const std::vector<TileGrid::Copy>& copies,
                                            int32_t tileCount) {
    // Every tile starts zeroed, so a pixel no copy wrote stays 0 and cannot match any image value,
    // which starts at 1.
    std::vector<std::vector<int32_t>> tiles(static_cast<size_t>(tileCount),
                                            std::vector<int32_t>(static_cast<size_t>(grid.tileWidth) * grid.tileHeight, 0));
    for (const TileGrid::Copy& c : copies) {
        // Each copy must name an existing tile, read inside the image and land inside the tile.
        EXPECT_GE(c.tile, 0);
        EXPECT_LT(c.tile, tileCount);
        EXPECT_GE(c.source.left, 0);
        EXPECT_GE(c.source.top, 0);
        EXPECT_LE(c.source.right, grid.imageWidth);
        EXPECT_LE(c.source.bottom, grid.imageHeight);
        EXPECT_LE(c.dest.x + c.source.width(), grid.tileWidth);
        EXPECT_LE(c.dest.y + c.source.height(), grid.tileHeight);
        // A copy with a bad tile index has already been reported above. It is skipped so that it
        // cannot index past the vector.
        if (c.tile < 0 || c.tile >= tileCount) continue;
        for (int32_t y = c.source.top; y < c.source.bottom; ++y)
            for (int32_t x = c.source.left; x < c.source.right; ++x) {
                const int32_t tx = c.dest.x + x - c.source.left, ty = c.dest.y + y - c.source.top;
                // Writes outside the tile are dropped, so a faulty copy fails an expectation
                // instead of corrupting memory.
                if (tx >= 0 && ty >= 0 && tx < grid.tileWidth && ty < grid.tileHeight)
                    tiles[static_cast<size_t>(c.tile)][static_cast<size_t>(ty) * grid.tileWidth + tx] = x + 1000 * y + 1;
            }
    }
    return tiles;
}

TEST(TileGrid, WideImageUnderA256Limit) {
    // The 300-pixel width exceeds the 256 tile, so each tile gets a border of 1 and a step of 256
    // - 2 = 254, and 300 needs two columns. The 200-pixel height fits, so it has no border and one
    // row.
    const TileGrid grid(300, 200, 256, 256, 1);
    EXPECT_EQ(grid.borderX, 1);
    EXPECT_EQ(grid.borderY, 0);
    EXPECT_EQ(grid.stepX, 254);
    EXPECT_EQ(grid.stepY, 256);
    EXPECT_EQ(grid.columns, 2);
    EXPECT_EQ(grid.rows, 1);
    EXPECT_EQ(grid.tileX(1), 254);

    const std::vector<TileGrid::Copy> copies = grid.uploadCopies();
    struct Expected { int32_t tile; IntRect source; IntPoint dest; };
    const Expected expected[] = {
        {0, IntRect(0, 0, 200, 255), IntPoint(1, 0)},     // columns 0..254 at x 1..255
        {0, IntRect(0, 0, 200, 1), IntPoint(0, 0)},       // column 0 again at x 0
        {1, IntRect(253, 0, 200, 300), IntPoint(0, 0)},   // columns 253..299 at x 0..46
        {1, IntRect(299, 0, 200, 300), IntPoint(47, 0)},  // column 299 again at x 47
    };
    ASSERT_EQ(copies.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(copies[i].tile, expected[i].tile) << i;
        EXPECT_EQ(copies[i].source, expected[i].source) << i;
        EXPECT_EQ(copies[i].dest, expected[i].dest) << i;
    }

    int32_t columns = 0, rows = 0;
    // Whole-image cells begin after the border at x 1. The second cell ends at 300 - 254 + 1 = 47.
    const std::vector<TileGrid::Cell> whole = grid.cellsOf(IntRect(0, 0, 200, 300), columns, rows);
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(rows, 1);
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole[0].tile, 0);
    EXPECT_EQ(whole[0].rect, IntRect(1, 0, 200, 255));
    EXPECT_EQ(whole[1].tile, 1);
    EXPECT_EQ(whole[1].rect, IntRect(1, 0, 200, 47));

    const std::vector<TileGrid::Cell> inside = grid.cellsOf(IntRect(260, 10, 50, 290), columns, rows);
    EXPECT_EQ(columns, 1);
    EXPECT_EQ(rows, 1);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].tile, 1);
    // In tile 1, x = 260 - 254 + 1 = 7 and right = 290 - 254 + 1 = 37. The top and bottom stay as
    // they are, because there is no y border.
    EXPECT_EQ(inside[0].rect, IntRect(7, 10, 50, 37));

    // Past the image: a tile that does not exist.
    const std::vector<TileGrid::Cell> beyond = grid.cellsOf(IntRect(0, 0, 200, 600), columns, rows);
    // A right edge of 600 needs a third column, which does not exist, so its cell has tile -1.
    EXPECT_EQ(beyond.back().tile, -1);
}

TEST(TileGrid, TellsWhetherAFrameLiesOnTilesWithoutMakingItsCells) {
    const TileGrid grid(300, 200, 256, 256, 1);   // two columns of step 254, one row
    struct Case { const char* what; IntRect frame; bool onTiles; };
    // The case at the lowest integer has its right edge far left of its left edge, and it is still
    // expected to lie on the tiles.
    const Case cases[] = {
        {"whole image", IntRect(0, 0, 200, 300), true},
        {"last column", IntRect(260, 10, 50, 290), true},
        {"empty frame at the end", IntRect(300, 199, 199, 300), true},
        {"a little before the start", IntRect(-5, -5, 10, 10), true},   // truncation puts it on tile 0
        {"a column too far", IntRect(0, 0, 200, 600), false},
        {"a row too far", IntRect(0, 100, 300, 10), false},
        {"whole columns before", IntRect(-300, 0, 10, 10), false},
        {"far out in every direction", IntRect(-2000000000, -2000000000, 2000000000, 2000000000), false},
        {"edge at the lowest integer", IntRect(0, 0, 10, INT32_MIN), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.liesOnTiles(c.frame), c.onTiles) << c.what;
        // Where the cells are few enough to make, they agree.
        if (c.frame.right - static_cast<int64_t>(c.frame.left) < 5000) {
            int32_t columns = 0, rows = 0;
            bool all = true;
            // The frame lies on the tiles exactly when none of its cells has tile -1.
            for (const TileGrid::Cell& cell : grid.cellsOf(c.frame, columns, rows)) all = all && cell.tile >= 0;
            EXPECT_EQ(all, c.onTiles) << c.what;
        }
    }
}

TEST(TileGrid, EveryTilePixelHoldsItsImagePixelOrTheEdge) {
    struct Case { int32_t w, h, tile, s; };
    const Case cases[] = {{300, 200, 256, 1}, {100, 70, 32, 1}, {65, 33, 32, 1}, {40, 100, 16, 2}, {20, 20, 32, 1}};
    for (const Case& c : cases) {
        const TileGrid grid(c.w, c.h, c.tile, c.tile, c.s);
        const auto tiles = runCopies(grid, grid.uploadCopies(), grid.tileCount());
        for (int32_t row = 0; row < grid.rows; ++row)
            for (int32_t column = 0; column < grid.columns; ++column) {
                const auto& t = tiles[static_cast<size_t>(row * grid.columns + column)];
                // The step area and the one-pixel border around it, corners left out.
                for (int32_t y = 0; y < std::min(grid.stepY + 2 * grid.borderY, c.tile); ++y)
                    for (int32_t x = 0; x < std::min(grid.stepX + 2 * grid.borderX, c.tile); ++x) {
                        // ix and iy are the image pixel that this tile pixel should show, where
                        // the border pixel at x 0 maps to one before the tile's step.
                        const int32_t ix = grid.tileX(column) + x - grid.borderX;
                        const int32_t iy = grid.tileY(row) + y - grid.borderY;
                        // A pixel one past the image is checked only where a border exists.
                        // Without a border, anything from the image size on is left out.
                        const bool outsideX = ix < -1 || ix > c.w || (grid.borderX == 0 && ix >= c.w);
                        const bool outsideY = iy < -1 || iy > c.h || (grid.borderY == 0 && iy >= c.h);
                        const bool cornerX = ix < 0 || ix >= c.w, cornerY = iy < 0 || iy >= c.h;
                        if (outsideX || outsideY || (cornerX && cornerY)) continue;
                        // Pixels beyond the step and its trailing border belong to the next tile,
                        // so they are not checked here.
                        if (ix > grid.tileX(column) + grid.stepX || iy > grid.tileY(row) + grid.stepY) continue;
                        // Clamping makes a border beyond the image repeat the edge pixel. In tile
                        // 0 of 300x200, x 0 gives ix -1, which expects column 0, the column 0
                        // copied again at x 0.
                        const int32_t ex = std::clamp(ix, 0, c.w - 1), ey = std::clamp(iy, 0, c.h - 1);
                        EXPECT_EQ(t[static_cast<size_t>(y) * c.tile + x], ex + 1000 * ey + 1)
                            << c.w << "x" << c.h << "/" << c.tile << " tile " << column << "," << row << " pixel " << x
                            << "," << y;
                    }
            }
    }
}

TEST(TileGrid, CopiesOfALargerImageStayOnTheBuiltTiles) {
    // Tiles made for a 100 x 60 description under a 64 limit; the image turns out 200 x 120.
    const TileGrid built(100, 60, 64, 64, 1);
    EXPECT_EQ(built.columns, 2);
    EXPECT_EQ(built.rows, 1);
    const TileGrid image(200, 120, 64, 64, 1);
    EXPECT_GT(image.tileCount(), built.tileCount());
    // Only copies whose tile exists in the built grid are kept.
    const std::vector<TileGrid::Copy> kept = image.uploadCopiesInto(built);
    EXPECT_FALSE(kept.empty());
    // Passing the built tile count makes runCopies report any copy aimed at a tile the built grid
    // lacks.
    runCopies(image, kept, built.tileCount());   // checks every copy's tile and bounds
    for (const TileGrid::Copy& c : kept) EXPECT_LT(c.tile, built.tileCount());

    // The same sizes keep every copy, numbered as they were.
    const std::vector<TileGrid::Copy> all = built.uploadCopies();
    const std::vector<TileGrid::Copy> same = built.uploadCopiesInto(built);
    ASSERT_EQ(all.size(), same.size());
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].tile, same[i].tile);
}

}  // namespace
