// DataGenerator: turns the resource table into data archives. Draws each image, writes it as TGA
// or JPEG with its skin ini file (when it has frames) and its binary preload record, and makes
// each stand-in sound and music track as Ogg Vorbis, and the quad fonts' glyph textures, into a
// staging folder per archive; then packs each staging folder with the archive tool. Every archive
// has a double-resolution twin (its name with ".hq2x" appended): the same entries, each picture
// drawn from the same source at twice the width and height. Rows are drawn on a few threads, the
// fonts on one of their own, and the archives packed side by side.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "Canvas.h"
#include "ContactSheet.h"
#include "FontTable.h"
#include "ResourceTable.h"
#include "SkinDescription.h"

class DataGenerator {
public:
    static constexpr int kJpegQuality = 90;
    static constexpr const char* kTwinSuffix = ".hq2x";
    static constexpr int32_t kTwinScale = 2;
    static constexpr unsigned kThreads = 4;   // drawing threads at most, the fonts' among them

    // The staging folder is emptied first. False with a message in error on the first failure.
    bool run(const ResourceTable& table, const std::string& stageFolder, const std::string& outFolder,
             const std::string& wadTool, std::string& error);

    // At scale 2 the picture has twice the table's width and height (the twin's).
    static Canvas draw(const ResourceRow& row, int32_t scale = 1);
    // Svg rows are rendered from their picture file under artFolder; the others are drawn.
    bool picture(const ResourceRow& row, Canvas& out, std::string& error, int32_t scale = 1) const;
    // What the engine will read back: size, alpha (TGA has it, JPEG not) and the frames, in the
    // pixels of the picture at that scale.
    static SkinDescription describe(const ResourceRow& row, int32_t scale = 1);

    // The quad fonts to render into the same archives, and where their face files lie.
    const FontTable* fonts = nullptr;
    // The folder the svg rows' picture files are relative to (the table's own folder).
    std::string artFolder = ".";
    std::string faceFolder = "/usr/share/fonts/truetype/dejavu";

    // When set, every image is also laid on one sheet with its name, written here as PNG.
    std::string contactSheetPath;

    int imageCount = 0;
    int fontTextureCount = 0;
    int soundCount = 0;   // sounds and music
    int archiveCount = 0;
    int twinCount = 0;        // the double-resolution twins, besides archiveCount
    // Time spent drawing and encoding the normal archives' files, and the twins' own; then the
    // packing of all archives, side by side.
    double seconds[2] = {0.0, 0.0};
    double packSeconds = 0.0;

private:
    // What one row's staging left: its error, its picture's thumbnail for the contact sheet, and the
    // time its normal and twin files took. Rows are staged side by side, each into its own.
    struct Staged {
        std::string error;
        Canvas thumbnail{1, 1, 0u};
        double seconds[2] = {0.0, 0.0};
    };
    ContactSheet sheet;
    std::set<std::string> archives;   // the normal archives staged; each has its twin
    // The row's file in its archive's staging folder and in its twin's.
    bool stage(const ResourceRow& row, const std::string& stageFolder, Staged& out) const;
    bool stageImage(const ResourceRow& row, const std::filesystem::path& path, int32_t scale, Staged& out) const;
    static bool stageSound(const ResourceRow& row, const std::filesystem::path& path, std::string& error);
    // Every row of the table on a few threads, and the fonts on one more; false with the first
    // failure (in table order) in error.
    bool stageAll(const ResourceTable& table, const std::string& stageFolder, std::string& error);
};
