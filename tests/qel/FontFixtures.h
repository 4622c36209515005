// Glyph textures for the font tests: blank textures that keep their pixels, cut into one frame
// per glyph of the given widths, each glyph filled with its own colour.
#pragma once

#include <cstdint>
#include <vector>

#include "MemoryImageFile.h"
#include "Quad.h"
#include "Texture.h"

namespace fonttest {

// The colour glyph k is filled with.
inline uint32_t glyphColour(int32_t k) { return 0xff000000u | static_cast<uint32_t>(k + 1) * 0x00010203u; }

// A texture of glyphs side by side, each `height` high (or heights[k] when given).
inline Texture* glyphTexture(const std::vector<int32_t>& widths, int32_t height, std::vector<int32_t> heights = {}) {
    int32_t total = 0;
    for (int32_t w : widths) total += w;
    Texture* t = new Texture(total, height, Texture::FLAG_KEEP_SOURCE);
    for (Skin* s : t->skins) delete s;
    t->skins.clear();
    MemoryImageFile* image = t->getSavedSourceData();
    int32_t x = 0;
    for (size_t k = 0; k < widths.size(); ++k) {
        const int32_t h = heights.empty() ? height : heights[k];
        Quad* q = new Quad();
        q->pTexture = t;
        q->frameRect = IntRect(x, 0, h, x + widths[k]);
        t->pixelToUV(q->frameRect, q->uvTopLeft, q->uvBottomRight);
        q->updateGeometry();
        t->skins.push_back(q);
        for (int32_t yy = 0; yy < h; ++yy)
            for (int32_t xx = x; xx < x + widths[k]; ++xx)
                image->pImageData[static_cast<size_t>(yy) * image->width + xx] = glyphColour(static_cast<int32_t>(k));
        x += widths[k];
    }
    return t;
}

}  // namespace fonttest
