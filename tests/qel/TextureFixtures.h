// Image files and textures for the texture, tile and skin tests: TGA files written under a
// temporary folder and textures built from them with the file manager reading from disk.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FileManager.h"
#include "Qel.h"
#include "TestSupport.h"
#include "Texture.h"
#include "TgaEncoder.h"

namespace texturetest {

inline uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255) { return r | g << 8 | b << 16 | a << 24; }

// Writes a width x height TGA whose pixel (x, y) (y from the top) is pixel(x, y); returns its path.
inline std::string writeTga(const qeltest::TempDir& dir, const std::string& name, int32_t width, int32_t height,
                            const std::function<uint32_t(int32_t, int32_t)>& pixel) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = pixel(x, y);
    const std::string path = dir.file(name);
    qeltest::writeFileBytes(path, TgaEncoder::encode(pixels.data(), width, height));
    return path;
}

inline std::string writeSolidTga(const qeltest::TempDir& dir, const std::string& name, int32_t width, int32_t height) {
    return writeTga(dir, name, width, height, [](int32_t, int32_t) { return rgba(255, 255, 255); });
}

// A texture of an image file on disk, the way a loose file is loaded.
inline Texture* diskTexture(const std::string& path, int32_t flags) {
    FileManager* files = theEngine->fileManager;
    files->bForceDisk = true;
    Texture* texture = new Texture(utf8ToWide(path), flags);
    files->bForceDisk = false;
    return texture;
}

// Sets the tests' texture size limit for one scope.
class TextureLimit {
public:
    explicit TextureLimit(int32_t limit) : saved(Texture::maxTextureSizeOverride) { Texture::maxTextureSizeOverride = limit; }
    ~TextureLimit() { Texture::maxTextureSizeOverride = saved; }

private:
    int32_t saved;
};

}  // namespace texturetest
