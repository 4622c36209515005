// SvgPicture: renders a picture file of ours (SVG) with librsvg at a given pixel size into a
// canvas, straight (not premultiplied) RGBA, so the art lives as text under data/art and any
// artist can replace a file without touching code.
#pragma once

#include <string>

#include "Canvas.h"

class SvgPicture {
public:
    // False with the file named in error when the file cannot be read, parsed or drawn.
    static bool render(const std::string& path, int32_t width, int32_t height, Canvas& out, std::string& error);
};
