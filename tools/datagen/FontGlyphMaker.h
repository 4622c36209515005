// FontGlyphMaker: renders the quad fonts' glyph textures with FreeType from a free face, in
// code-page order, cut into textures of at most 256 x 256 pixels with one skin frame per glyph,
// plus the code-point tables of the pages without a built-in table. Owns the FreeType library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FontTable.h"

class FontGlyphMaker {
public:
    static constexpr int32_t kMaxTextureSize = 256;
    static constexpr int32_t kExtraStart = 256;   // the extra glyphs of the loaded tables start here
    static constexpr int32_t kHelpIcon = 13;      // the help button's icon, drawn by hand

    // faceFolder: where the face files of the table are found.
    explicit FontGlyphMaker(const std::string& faceFolder);
    ~FontGlyphMaker();
    FontGlyphMaker(const FontGlyphMaker&) = delete;
    FontGlyphMaker& operator=(const FontGlyphMaker&) = delete;

    // Writes every code page of the row into the archive's staging folder, and the same glyphs at
    // twice the pixel size into the twin archive's: each twin texture and frame exactly twice the
    // size of its counterpart.
    bool stage(const FontRow& row, const std::string& archiveFolder, const std::string& twinFolder, std::string& error);

    // The code point of each position of a page: 256 positions, then the page's extra glyphs.
    static std::vector<uint32_t> codePointTable(const std::string& page);
    // The code point drawn at a position (the dotless i stands at 0x7F for the accented i's, arrows
    // at 3 to 6 for the arrow keys' names, the buttons' icons at 2, 9, 10 and 16).
    static uint32_t drawnCodePoint(uint32_t codePoint, int32_t position);
    // Whether the position holds the help button's icon, which no face has: a disc with a question
    // mark cut out of it.
    static bool isHelpIcon(uint32_t codePoint, int32_t position);
    // Accents drawn over letters get frames cut to their ink, so the font can place them.
    static bool isTightAccent(uint32_t codePoint);

    int textureCount = 0;   // twins included
    double seconds[2] = {0.0, 0.0};   // rendering and writing at scale 1, and the twins'

private:
    void* library = nullptr;   // FT_Library
    std::string folder;
};
