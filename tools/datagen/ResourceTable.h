// ResourceTable: the data generator's input, a tab-separated table of the resources to make. One
// row per resource: archive, entry name, kind, width, height, pattern, colours, frames, label.
// Lines starting with '#' and empty lines are skipped; "-" leaves a column empty. Sound and music
// rows use only the pattern column (once or loop).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ResourceRow {
    int line = 0;
    std::string archive;      // archive file name beside the executable, e.g. KR7Vindledemo.dat
    std::string name;         // entry name, e.g. gfx/test/checker.tga; .tga or .jpg decides the format
    std::string kind;         // "image", "sound" or "music"
    int32_t width = 0;
    int32_t height = 0;
    std::string pattern;      // solid, checker, gradient, vgradient, stripes, disc, ring, frames, glow, panel, arrow, svg
    std::vector<uint32_t> colours;   // RRGGBBAA, packed red in the lowest byte
    // Frames: none = no ini file (the whole image is one skin); otherwise a grid of columns x rows
    // frames, each with the same origin adjustment or each with its own (frameAdjusts, in frame order).
    bool bHasFrames = false;
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t originAdjustX = 0;
    int32_t originAdjustY = 0;
    std::vector<std::pair<int32_t, int32_t>> frameAdjusts;
    std::string label;        // svg rows: the picture's file, relative to the table's folder
    bool bLoop = false;       // sound and music: the pattern column said "loop"

    bool isImage() const { return kind == "image"; }
};

class ResourceTable {
public:
    // False with "line N: reason" in error for the first row it cannot take.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& path, std::string& error);

    std::vector<ResourceRow> rows;
};
