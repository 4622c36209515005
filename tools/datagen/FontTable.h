// FontTable: the data generator's second input, one row per quad font to render:
// archive, file base name, face file, pixel size, style, capital line, first position, code pages.
// Lines starting with '#' and empty lines are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FontRow {
    int line = 0;
    std::string archive;       // e.g. KR7Vindledemo.dat
    std::string base;          // file base name, e.g. font-small
    std::string face;          // a font file of the face folder, e.g. DejaVuSans.ttf
    int32_t pixelSize = 0;
    std::string style;         // regular or outline
    int32_t capitalLine = 0;   // rows from the line's top down to the top of the capitals
    int32_t firstPosition = 0; // code-page position of the first glyph (the tiny font starts at 33)
    std::vector<std::string> codePages;
};

class FontTable {
public:
    // False with "line N: reason" in error for the first row it cannot take.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& path, std::string& error);

    std::vector<FontRow> rows;
};
