// Canvas: an RGBA picture (red in the lowest byte, rows from the top) that the data generator
// draws its test and placeholder images on: fills, frames, checkerboards, gradients, discs,
// rings, stripes and labels. Every drawing call clips to the picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Canvas {
public:
    Canvas(int32_t width, int32_t height, uint32_t fill);

    int32_t width() const { return w; }
    int32_t height() const { return h; }
    const uint32_t* pixels() const { return data.data(); }
    uint32_t at(int32_t x, int32_t y) const { return data[static_cast<size_t>(y) * w + x]; }

    void set(int32_t x, int32_t y, uint32_t colour);
    // Rectangles as x, y, width, height.
    void fillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour);
    void frameRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t thickness, uint32_t colour);
    void checker(int32_t cell, uint32_t a, uint32_t b);
    // From a at the left (top) to b at the right (bottom), every byte interpolated.
    void gradient(uint32_t a, uint32_t b, bool vertical);
    void stripes(int32_t stripe, uint32_t a, uint32_t b);
    // Filled between the inner and the outer radius around the centre (inner 0: a disc).
    void ring(double centreX, double centreY, double outer, double inner, uint32_t colour);
    // A soft disc: the colour's alpha falls off to nothing at the radius (flares, sparks, puffs).
    void glow(double centreX, double centreY, double radius, uint32_t colour);
    // Text of the pixel font, its top-left corner at x, y, each font pixel scale x scale.
    void text(int32_t x, int32_t y, int32_t scale, const std::string& text, uint32_t colour);
    // Centred in the rectangle, as large as fits (at least scale 1), with a dark shadow. With a
    // pixel size of 2 the rectangle counts twice the pixels and the label is laid out as in half of
    // it, each of its pixels drawn 2 x 2: the double-resolution twin of the same picture.
    void label(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text, uint32_t colour,
               int32_t pixel = 1);

    static uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }
    static uint32_t mix(uint32_t a, uint32_t b, double t);

private:
    int32_t w;
    int32_t h;
    std::vector<uint32_t> data;
};
