// TileGrid: how an image larger than its OpenGL texture is cut into tile textures of the texture's
// size: the one-pixel borders, the steps between tile origins, the cells a frame covers and the
// copies that write the image (and its repeated edge pixels) into the tiles. Pure arithmetic.
#pragma once

#include <cstdint>
#include <vector>

#include "IntPoint.h"
#include "IntRect.h"

struct TileGrid {
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    int32_t tileWidth = 0;    // the texture's realWidth
    int32_t tileHeight = 0;
    int32_t borderX = 0;      // 1 when the image is wider than a tile
    int32_t borderY = 0;
    int32_t stepX = 0;
    int32_t stepY = 0;
    int32_t columns = 0;
    int32_t rows = 0;

    // s is the art scale factor: the border takes 2 x s pixels of every step.
    TileGrid(int32_t imageW, int32_t imageH, int32_t tileW, int32_t tileH, int32_t s);

    int32_t tileCount() const { return columns * rows; }
    bool isValid() const { return stepX > 0 && stepY > 0; }
    // Tile origin in the image.
    int32_t tileX(int32_t column) const { return column * stepX; }
    int32_t tileY(int32_t row) const { return row * stepY; }

    // One cell of a frame: the tile it lies on and its rectangle in that tile's pixels.
    struct Cell {
        int32_t tile = 0;
        IntRect rect;
    };
    // The cells of a frame, row by row; columnsOut x rowsOut of them. A cell outside the grid's
    // tiles gets the tile -1.
    std::vector<Cell> cellsOf(const IntRect& frame, int32_t& columnsOut, int32_t& rowsOut) const;
    // Whether every cell cellsOf gives for the frame lies on a tile, found without making them (a
    // damaged frame far outside the image would have cellsOf make billions).
    bool liesOnTiles(const IntRect& frame) const;

    // One copy of a tile upload: a rectangle of the image to a point of tile `tile`.
    struct Copy {
        int32_t tile = 0;
        int32_t column = 0;
        int32_t row = 0;
        IntRect source;
        IntPoint dest;
    };
    // Every copy that fills the tiles from the image, edge repeats included, in tile order.
    std::vector<Copy> uploadCopies() const;
    // The copies that land on the tiles of `built`, the grid the tiles were made for, numbered in
    // it. An image larger than its description would address tiles that do not exist: those
    // copies are left out.
    std::vector<Copy> uploadCopiesInto(const TileGrid& built) const;

private:
    // The first and last column and row of tiles the frame's cells fall on (may lie outside).
    void cellRange(const IntRect& frame, int32_t& c0, int32_t& r0, int32_t& c1, int32_t& r1) const;
};
