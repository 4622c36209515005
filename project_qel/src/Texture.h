// Texture: one image held as an OpenGL texture, with its skins (the frames sprites draw). Built
// from an image file's skin description or blank at a size; loads its pixels on first use, gives
// its OpenGL memory back when the display is lost, and cuts images larger than the allowed size
// into tile textures (children of its tile holder) or halves them. Owns its skins and tiles.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL_opengl.h>

#include "IntPoint.h"
#include "IntRect.h"
#include "QelBase.h"
#include "TexCoord.h"
#include "TextUtils.h"

class MemoryImageFile;
class QelGraphics;
class Skin;
class SkinDescription;

class Texture : public QelBase {
    QEL_DECLARE_CLASS()
public:
    // Construction flags.
    static constexpr int32_t FLAG_ALPHA = 1;        // counts as having alpha whatever the image says
    static constexpr int32_t FLAG_HALVE = 2;        // halve a too large image instead of tiling it
    static constexpr int32_t FLAG_LARGE_LIMIT = 4;  // the simulated limit is 512 x s, not 256 x s
    static constexpr int32_t FLAG_KEEP_SOURCE = 8;  // keep the source pixels in pSavedSourceData

    // Largest OpenGL texture side to use, in pixels; 0 for the driver's own limit. A power of two.
    // Tests set it small so that tiling shows at small sizes.
    static int32_t maxTextureSizeOverride;
    // Largest side of a texture that its image does not fill (one with a cleared edge).
    static constexpr int32_t kEdgedLimit = 1024;

    // Image pixels per logical pixel: 2 for the double-resolution art, 1 otherwise.
    static int32_t artScale();

    Texture(const UString& fileName, int32_t flags);
    Texture(int32_t w, int32_t h, int32_t flags);
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    void onQELmodeChange(int32_t oldMode, int32_t newMode) override;

    // Loads if needed, binds and counts the texture in the frame's statistics.
    void useTexture();
    // Creates the OpenGL texture(s) and writes the pixels when there is none.
    void ensureLoaded();
    // Writes a rectangle of the image (null: all of it) at destPoint (null: where it is).
    void copyImageData(MemoryImageFile* sourceData, const IntRect* rect, const IntPoint* point);
    MemoryImageFile* getSavedSourceData();
    void pixelToUV(const IntRect& rect, TexCoord& topLeft, TexCoord& bottomRight) const;
    void purge();
    void createEmptyTexture(int32_t w, int32_t h, int32_t flags, bool sizesOnly);

    bool hasGLTexture() const;
    // The texture, or every active tile of a tiled one, holds an OpenGL texture.
    bool isLoadedInGL() const;
    // The tile textures, in tile order (rows from the top, each from the left).
    std::vector<Texture*> getTiles() const;

    int32_t width = 0;
    int32_t height = 0;
    int32_t requestedWidth = 0;
    int32_t requestedHeight = 0;
    std::vector<Skin*> skins;               // owned
    bool bHasAlpha = false;
    QelBase* tileHolder = nullptr;          // child of the texture; its children are the tiles
    UString label;
    int32_t lastUsedFrame = 0;
    int32_t realWidth = 0;
    int32_t realHeight = 0;
    int32_t scaleFactor = 0;
    MemoryImageFile* pSavedSourceData = nullptr;   // owned
    UString name;
    int32_t flags = 0;
    bool bLoadFromDisk = false;
    GLuint glTexHandle = 0;

private:
    void createTileHolder();
    void createSkins(const SkinDescription& description);
    void createTiles(const SkinDescription& description);
    void createGLTextures();
    void uploadImage();
    void uploadTiles(MemoryImageFile* image);
    // The parent texture when this is a tile (tile -> tile holder -> texture), else null.
    Texture* tiledParent() const;

    bool bUploading = false;   // a tile failing to load must not restart its texture's upload
};
