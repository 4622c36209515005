// DataGenerator: turns the resource table into data archives. Draws each image, writes it as TGA
// or JPEG with its skin ini file (when it has frames) and its binary preload record, and makes
// each stand-in sound and music track as Ogg Vorbis, and the quad fonts' glyph textures, into a
// staging folder per archive; then packs
// each staging folder with the archive tool.
#pragma once

#include <string>

#include "Canvas.h"
#include "ContactSheet.h"
#include "FontTable.h"
#include "ResourceTable.h"
#include "SkinDescription.h"

class DataGenerator {
public:
    static constexpr int kJpegQuality = 90;

    // The staging folder is emptied first. False with a message in error on the first failure.
    bool run(const ResourceTable& table, const std::string& stageFolder, const std::string& outFolder,
             const std::string& wadTool, std::string& error);

    static Canvas draw(const ResourceRow& row);
    // Svg rows are rendered from their picture file under artFolder; the others are drawn.
    bool picture(const ResourceRow& row, Canvas& out, std::string& error) const;
    // What the engine will read back: size, alpha (TGA has it, JPEG not) and the frames.
    static SkinDescription describe(const ResourceRow& row);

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

private:
    ContactSheet sheet;
    bool stage(const ResourceRow& row, const std::string& folder, std::string& error);
    bool stageImage(const ResourceRow& row, const std::string& folder, std::string& error);
    bool stageSound(const ResourceRow& row, const std::string& folder, std::string& error);
};
