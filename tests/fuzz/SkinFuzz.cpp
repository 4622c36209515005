// Fuzz target: any bytes as the skin description record of an image in the data archive, read
// as a texture reads it: sizes, alpha and frames become the texture's skins, and an image larger
// than a texture may be becomes tiles (or is halved, by the padding byte's low bit here; the
// reader ignores that byte). The record is data the game ships: the clean fatal report of a
// damaged one is a valid end.
#include <memory>
#include <string>
#include <vector>

#include "FileManager.h"
#include "FuzzSupport.h"
#include "Qel.h"
#include "SkinDescription.h"
#include "Texture.h"
#include "TgaEncoder.h"

namespace {

const wchar_t* const kImage = L"gfx/f.tga";
std::string imageBytes;

void setUp() {
    theEngine->bEnableDelayedLoad = true;   // sizes and skins only: there is no display to load into
    Texture::maxTextureSizeOverride = 1024;
    const uint32_t pixels[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0x80FFFFFFu};
    imageBytes = TgaEncoder::encode(pixels, 2, 2);
}

void run(const uint8_t* data, size_t size) {
    const std::string record(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz::writeScratchFile(
        "skin.wad", fuzz::makeArchive({{wideToUtf8(kImage), imageBytes},
                                       {wideToUtf8(SkinDescription::preloadName(kImage)), record}}));
    std::unique_ptr<FileManager> files(new FileManager());
    fuzz::EngineFiles scope(files.get());
    files->bForceDisk = false;
    files->useWad(utf8ToWide(path));
    const int32_t flags = size > 13 && (data[13] & 1) ? Texture::FLAG_HALVE : 0;
    Texture* texture = new Texture(kImage, flags);
    texture->destroy();
}

std::vector<FuzzSeed> seeds() {
    auto bytesOf = [](const SkinDescription& d) {
        const ByteBuffer record = d.toRecord();
        return std::string(reinterpret_cast<const char*>(record.data), static_cast<size_t>(record.length));
    };
    std::vector<FuzzSeed> out;
    SkinDescription one;
    one.width = 2;
    one.height = 2;
    one.bHasAlpha = true;
    one.frames.resize(1);
    one.frames[0].width = 2;
    one.frames[0].height = 2;
    out.push_back({"one-frame", bytesOf(one)});

    SkinDescription strip;
    strip.width = 96;
    strip.height = 16;
    for (int i = 0; i < 6; ++i) {
        SkinFrame f;
        f.left = 16 * i;
        f.width = 16;
        f.height = 16;
        f.originAdjustX = i - 3;
        f.originAdjustY = 1;
        strip.frames.push_back(f);
    }
    out.push_back({"strip", bytesOf(strip)});

    SkinDescription tiled;   // wider than a texture may be: cut into tiles
    tiled.width = 1500;
    tiled.height = 40;
    tiled.frames.resize(2);
    tiled.frames[0].width = 1500;
    tiled.frames[0].height = 40;
    tiled.frames[1].left = 1000;
    tiled.frames[1].width = 33;
    tiled.frames[1].height = 7;
    out.push_back({"tiled", bytesOf(tiled)});
    return out;
}

}  // namespace

const FuzzTarget kFuzzTarget = {"skin", true, setUp, seeds, run};
