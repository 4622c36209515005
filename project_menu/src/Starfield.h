// Starfield: one star tile repeated over whatever the camera sees, its grid shifted by an offset
// that scrolls at an animated speed and direction. Variants 0 to 3 pick the plain or a coloured
// tile; the hyperspace field always shows its streaked tile.
#pragma once

#include <cstdint>

#include "InterpolatedValue.h"
#include "Renderable.h"

class Starfield : public Renderable {
public:
    explicit Starfield(bool hyperspace);
    ~Starfield() override;

    void tick(double total, double dt) override;
    void render() override;
    void setVariant(int32_t newVariant);

    // The first tile corner at or below (left of) an edge, on the grid of the tile size shifted by
    // the offset.
    static float gridStart(float edge, float tile, float offset);
    // The offset after a move, kept within one unscaled tile (a negative value gains one tile).
    static float wrapOffset(float value, float tile);
    // Widens the camera's visible rectangle to what it shows when rolled by the angle about its
    // centre: the box around the turned view, so that no corner of the screen is left without stars.
    static void coverRolledView(float roll, float& left, float& top, float& right, float& bottom);
    // Right Shift is held and F9 went down this frame: the screenshot of this frame gets a black
    // background instead of the stars.
    static bool isBlackFrame();

    InterpolatedValue scrollSpeed{1, true, false, 0.25f};
    InterpolatedValue scrollAngle{1, true, true, 0.25f};
    float scrollOffset[3] = {0.0f, 0.0f, 0.0f};
    uint8_t bHyperspace = 0;
    int32_t variant = 0;
};
