// Canvas: plain loops over the pixels; shapes are sampled at pixel centres.
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include "PixelFont.h"

// Pixels are stored row by row, w times h, all starting as fill. The size is computed in size_t so
// the product cannot overflow int32_t.
Canvas::Canvas(int32_t width, int32_t height, uint32_t fill)
    : w(width), h(height), data(static_cast<size_t>(width) * height, fill) {}

// Writes outside the canvas are dropped.
void Canvas::set(int32_t x, int32_t y, uint32_t colour) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    data[static_cast<size_t>(y) * w + x] = colour;
}

// The rectangle is clipped to the canvas. With x = -2, width 5 and w = 4, the columns drawn are 0
// to 2. A zero or negative size draws nothing.
void Canvas::fillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour) {
    const int32_t x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int32_t x1 = std::min(x + width, w), y1 = std::min(y + height, h);
    for (int32_t j = y0; j < y1; ++j)
        for (int32_t i = x0; i < x1; ++i) data[static_cast<size_t>(j) * w + i] = colour;
}

// The four bands are drawn inside the rectangle's bounds, and each corner is painted twice.
void Canvas::frameRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t thickness, uint32_t colour) {
    fillRect(x, y, width, thickness, colour);
    fillRect(x, y + height - thickness, width, thickness, colour);
    fillRect(x, y, thickness, height, colour);
    fillRect(x + width - thickness, y, thickness, height, colour);
}

// The cell is raised to at least 1 so the divisions are defined. With cell 2, (0,0) gets a and
// (2,0) gets b.
void Canvas::checker(int32_t cell, uint32_t a, uint32_t b) {
    if (cell < 1) cell = 1;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) data[static_cast<size_t>(y) * w + x] = ((x / cell + y / cell) % 2) ? b : a;
}

// Alpha is interpolated too, channel by channel, and lround rounds halves away from zero: 0x00 to
// 0xFF at t = 0.5 gives 128.
uint32_t Canvas::mix(uint32_t a, uint32_t b, double t) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double from = (a >> shift) & 0xFF, to = (b >> shift) & 0xFF;
        out |= static_cast<uint32_t>(std::lround(from + (to - from) * t)) << shift;
    }
    return out;
}

void Canvas::gradient(uint32_t a, uint32_t b, bool vertical) {
    // Dividing by the extent minus one puts a exactly on the first line and b exactly on the last.
    // A one-pixel extent gives 0 steps and is filled with a throughout.
    const int32_t steps = (vertical ? h : w) - 1;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const int32_t at = vertical ? y : x;
            data[static_cast<size_t>(y) * w + x] = mix(a, b, steps > 0 ? static_cast<double>(at) / steps : 0.0);
        }
}

// Because the bands depend on x + y, the stripes run diagonally.
void Canvas::stripes(int32_t stripe, uint32_t a, uint32_t b) {
    if (stripe < 1) stripe = 1;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) data[static_cast<size_t>(y) * w + x] = ((x + y) / stripe % 2) ? b : a;
}

void Canvas::ring(double centreX, double centreY, double outer, double inner, uint32_t colour) {
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const double dx = x + 0.5 - centreX, dy = y + 0.5 - centreY;
            const double distance = std::sqrt(dx * dx + dy * dy);
            // Both bounds are inclusive, so an inner radius of 0 fills a disc.
            if (distance <= outer && distance >= inner) data[static_cast<size_t>(y) * w + x] = colour;
        }
}

void Canvas::glow(double centreX, double centreY, double radius, uint32_t colour) {
    // This test also rejects NaN.
    if (!(radius > 0.0)) return;
    const double alpha = static_cast<double>(colour >> 24);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const double dx = x + 0.5 - centreX, dy = y + 0.5 - centreY;
            const double falloff = 1.0 - std::sqrt(dx * dx + dy * dy) / radius;
            if (falloff <= 0.0) continue;
            // Alpha falls off with the square of the distance: at half the radius it is a quarter
            // of the colour's alpha. The pixel is replaced, not blended.
            const uint32_t a = static_cast<uint32_t>(alpha * falloff * falloff + 0.5);
            data[static_cast<size_t>(y) * w + x] = (colour & 0x00ffffffu) | a << 24;
        }
}

void Canvas::text(int32_t x, int32_t y, int32_t scale, const std::string& text, uint32_t colour) {
    for (size_t k = 0; k < text.size(); ++k) {
        // Each character advances kAdvance times scale, and each set font pixel becomes a
        // scale-by-scale block.
        const int32_t left = x + static_cast<int32_t>(k) * PixelFont::kAdvance * scale;
        for (int32_t gy = 0; gy < PixelFont::kGlyphHeight; ++gy)
            for (int32_t gx = 0; gx < PixelFont::kGlyphWidth; ++gx)
                if (PixelFont::isSet(text[k], gx, gy)) fillRect(left + gx * scale, y + gy * scale, scale, scale, colour);
    }
}

void Canvas::label(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& words, uint32_t colour,
                   int32_t pixel) {
    if (words.empty()) return;
    // Sizes are worked in units of pixel. The loop grows scale while the text stays within three
    // quarters of the width and half the height, each less 2. Scale stays at 1 even when that
    // already overflows.
    width /= pixel;
    height /= pixel;
    int32_t scale = 1;
    while (PixelFont::textWidth(words, scale + 1) + 2 <= width * 3 / 4 &&
           PixelFont::kGlyphHeight * (scale + 1) + 2 <= height / 2)
        ++scale;
    const int32_t left = x + (width - PixelFont::textWidth(words, scale)) / 2 * pixel;
    const int32_t top = y + (height - PixelFont::kGlyphHeight * scale) / 2 * pixel;
    // The black copy, offset one pixel right and down, is drawn first so the coloured text sits on
    // top as its shadow.
    text(left + pixel, top + pixel, scale * pixel, words, rgba(0, 0, 0, 255));
    text(left, top, scale * pixel, words, colour);
}
