// Texture: sizes and limits, the two constructors, skins and tiles from the skin description,
// lazy loading into OpenGL with halving or tiling, pixel writes, purging and the statistics.
#include "Texture.h"

#include <algorithm>
#include <memory>

#include "DiskSwitchScope.h"
#include "ErrorManager.h"
#include "FileManager.h"
#include "MemoryImageFile.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "Quad.h"
#include "QuadGroup.h"
#include "SkinDescription.h"
#include "TileGrid.h"

QEL_IMPLEMENT_NAMED_CLASS(Texture, 0x36721011, QelBase::staticClass(), nullptr)

int32_t Texture::maxTextureSizeOverride = 0;

namespace {

// Smallest power of two not below x, computed in 64 bits and capped at 2^30: 300 gives 512, 512
// stays 512, and 0 or a negative gives 1.
int32_t nextPowerOfTwo(int32_t x) {
    int64_t p = 1;
    while (p < x) p <<= 1;
    return static_cast<int32_t>(std::min<int64_t>(p, INT32_MAX / 2 + 1));
}

// The largest texture side the driver takes (or the tests allow); 0 when unknown.
int32_t hardwareLimit() {
    // A positive override wins over the driver, so sizes are limited even without a graphics
    // context.
    if (Texture::maxTextureSizeOverride > 0) return Texture::maxTextureSizeOverride;
    if (QelGraphics* g = QelGraphics::live()) {
        GLint size = 0;
        g->gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        return size > 0 ? size : 0;
    }
    return 0;
}

}  // namespace

// 2 only when the engine's hq2x setting is 2; pixel sizes divided by it give the logical width and
// height.
int32_t Texture::artScale() { return theEngine && theEngine->hq2x == 2 ? 2 : 1; }

// Builds sizes and skins from the skin description without touching GL (sizesOnly true), then
// uploads at once, or under delayed loading only has the file manager verify the file.
Texture::Texture(const UString& fileName, int32_t flags_) : name(fileName), flags(flags_) {
    createTileHolder();
    FileManager* files = theEngine->fileManager;
    // Recorded so later reloads read from disk or archive as this construction did.
    bLoadFromDisk = files->bForceDisk;
    {
        const SkinDescription description = SkinDescription::load(name);
        bHasAlpha = (flags & FLAG_ALPHA) != 0 || description.bHasAlpha;
        createEmptyTexture(description.width, description.height, flags, true);
        // Three cases: the image fits the texture, it is halved until it fits (FLAG_HALVE), or it
        // is cut into tiles.
        if (realWidth >= description.width && realHeight >= description.height) {
            createSkins(description);
        } else if (flags & FLAG_HALVE) {
            int32_t w = description.width, h = description.height;
            // Example: a 2048x1536 image in a 1024x1024 texture halves once to 1024x768, so
            // scaleFactor becomes 2 and width and height double back to image pixels for the frame
            // UVs.
            while (w > realWidth || h > realHeight) {
                w /= 2;
                h /= 2;
                scaleFactor *= 2;
            }
            width *= scaleFactor;
            height *= scaleFactor;
            createSkins(description);
        } else {
            createSkins(description);
            createTiles(description);
        }
    }
    if (flags & FLAG_KEEP_SOURCE) pSavedSourceData = new MemoryImageFile(name, MemoryFile::DELAYED_LOAD);
    if (!theEngine->bEnableDelayedLoad)
        ensureLoaded();
    else
        files->verifyFile(name);
}

// A blank w x h texture with alpha, holding one skin over the whole requested area; createTiles
// builds every tile this way, and the tile then gains more skins.
Texture::Texture(int32_t w, int32_t h, int32_t flags_) : flags(flags_) {
    createTileHolder();
    bHasAlpha = true;
    createEmptyTexture(w, h, flags, true);
    QEL_ASSERT(realWidth>=requestedWidth);
    QEL_ASSERT(realHeight>=requestedHeight);
    if (flags & FLAG_KEEP_SOURCE) pSavedSourceData = new MemoryImageFile(realWidth, realHeight);
    Quad* quad = new Quad();
    quad->pTexture = this;
    quad->updateGeometry();
    // IntRect takes left, top, bottom, right, so this is the full w by h rectangle.
    quad->frameRect = IntRect(0, 0, h, w);
    pixelToUV(quad->frameRect, quad->uvTopLeft, quad->uvBottomRight);
    quad->updateGeometry();
    skins.push_back(quad);
}

// Deletes the saved source and the skins, then purge gives up the GL name and its share of
// residentTextureBytes.
Texture::~Texture() {
    delete pSavedSourceData;
    pSavedSourceData = nullptr;
    for (Skin* skin : skins) delete skin;
    skins.clear();
    purge();
    // The QelBase part deletes the tile holder and with it the tiles.
}

// Tiles hang under this holder rather than under the texture itself, which is how tiledParent
// tells a tile from other children.
void Texture::createTileHolder() {
    tileHolder = new QelBase();
    addChild(tileHolder);
}

std::vector<Texture*> Texture::getTiles() const {
    std::vector<Texture*> tiles;
    // The cast relies on the holder receiving only tiles, as createTiles adds them.
    for (BasicLink* child = tileHolder->firstChild; child; child = child->next) tiles.push_back(static_cast<Texture*>(child));
    return tiles;
}

Texture* Texture::tiledParent() const {
    QelBase* holder = getParent();
    QelBase* owner = holder ? holder->getParent() : nullptr;
    // A tile's parent is the holder and the holder's parent is its texture; the last check rejects
    // a Texture whose holder is not the one this object hangs under.
    if (!owner || !owner->getClass()->isKindOf(Texture::staticClass())) return nullptr;
    Texture* texture = static_cast<Texture*>(owner);
    return texture->tileHolder == holder ? texture : nullptr;
}

// Sets the requested and real sizes; with sizesOnly false it also creates and allocates the GL
// texture and clears its edges. It always leaves scaleFactor at 1 and width and height in logical
// units.
void Texture::createEmptyTexture(int32_t w, int32_t h, int32_t flags_, bool sizesOnly) {
    requestedWidth = realWidth = width = w;
    requestedHeight = realHeight = height = h;
    const int32_t s = artScale();
    QelGraphics* device = theEngine->graphics;
    if (device && device->bSimulate256x256TextureHW) {
        // Example with s 1 and no large flag: 300 rounds up in steps of 256 to 512, is capped at
        // 256, and stays 256 as a power of two.
        realWidth = ((realWidth - 1) / 256) * 256 + 256;
        realHeight = ((realHeight - 1) / 256) * 256 + 256;
        const int32_t limit = s * ((flags_ & FLAG_LARGE_LIMIT) ? 512 : 256);
        realWidth = std::min(realWidth, limit);
        realHeight = std::min(realHeight, limit);
    }
    realWidth = nextPowerOfTwo(realWidth);
    realHeight = nextPowerOfTwo(realHeight);
    if (const int32_t limit = hardwareLimit()) {
        realWidth = std::min(realWidth, limit);
        realHeight = std::min(realHeight, limit);
    }
    // A texture its image leaves room in gets a cleared edge, written only up to kEdgedLimit: a
    // larger image (wide art with the simulated limit off) is cut into tiles of that size instead.
    if (realWidth > requestedWidth || realHeight > requestedHeight) {
        realWidth = std::min(realWidth, kEdgedLimit);
        realHeight = std::min(realHeight, kEdgedLimit);
    }

    if (!sizesOnly) {
        QelGraphics* g = QelGraphics::live();
        if (g) {
            QelGL& gl = g->gl;
            gl.GenTextures(1, &glTexHandle);
            QEL_GL_CHECK(g, "glGenTextures(1,&glTexHandle)");
            // Counted only when GL handed out a name, matching purge, which subtracts only for a
            // nonzero handle.
            if (glTexHandle != 0) residentTextureBytes += realWidth * realHeight * 4;
            gl.BindTexture(GL_TEXTURE_2D, glTexHandle);
            QEL_GL_CHECK(g, "glBindTexture(GL_TEXTURE_2D,glTexHandle)");
            g->setTextureRenderState();
            // Allocated with no data; the pixels arrive later through copyImageData.
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, realWidth, realHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            QEL_GL_CHECK(g, "glTexImage2D( GL_TEXTURE_2D, 0, requestedFormat, realWidth, realHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, NULL )");
        }
        if (requestedWidth < realWidth || requestedHeight < realHeight) {
            // A transparent last row and column keep filtering and wrapping from bleeding the
            // undefined texels beyond the image into its edges.
            QEL_ASSERT(realWidth<=1024 && realHeight<=1024);
            if (g) {
                static const uint32_t black[kEdgedLimit] = {};
                QelGL& gl = g->gl;
                // A row length of 1 makes the one-texel-wide column read consecutive pixels from
                // black, so both writes need at most kEdgedLimit entries, the cap applied above.
                gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 1);
                if (requestedHeight < realHeight) {
                    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, realHeight - 1, realWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, black);
                    QEL_GL_CHECK(g, "glTexSubImage2D( GL_TEXTURE_2D, 0, 0, realHeight-1, realWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, black )");
                }
                if (requestedWidth < realWidth) {
                    gl.TexSubImage2D(GL_TEXTURE_2D, 0, realWidth - 1, 0, 1, realHeight, GL_RGBA, GL_UNSIGNED_BYTE, black);
                    QEL_GL_CHECK(g, "glTexSubImage2D( GL_TEXTURE_2D, 0, realWidth-1, 0, 1, realHeight, GL_RGBA, GL_UNSIGNED_BYTE, black )");
                }
                gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            }
        }
    }
    scaleFactor = 1;
    // Logical size is real pixels over the art scale; uploadImage multiplies it by scaleFactor
    // again when it halves.
    width = realWidth / s;
    height = realHeight / s;
}

void Texture::createSkins(const SkinDescription& description) {
    const int32_t s = artScale();
    for (const SkinFrame& frame : description.frames) {
        Quad* quad = new Quad();
        quad->pTexture = this;
        quad->updateGeometry();
        // Odd sizes: the centre falls between pixels; move it onto one.
        quad->origin = Vector();
        // Example: a frame 5 pixels wide gets origin.x -0.5 at scale 1 and -0.25 at scale 2.
        if (frame.width % 2 != 0) quad->origin.x = static_cast<float>(static_cast<double>(quad->origin.x) - 0.5 / s);
        if (frame.height % 2 != 0) quad->origin.y = static_cast<float>(static_cast<double>(quad->origin.y) + 0.5 / s);
        quad->origin.x -= static_cast<float>(frame.originAdjustX) / static_cast<float>(s);
        quad->origin.y += static_cast<float>(frame.originAdjustY) / static_cast<float>(s);
        // Frames are in image pixels; pixelToUV divides by the texture's pixel size, so a halved
        // texture whose width was scaled up still maps them correctly.
        quad->frameRect = IntRect(frame.left, frame.top, frame.top + frame.height, frame.left + frame.width);
        pixelToUV(quad->frameRect, quad->uvTopLeft, quad->uvBottomRight);
        quad->updateGeometry();
        skins.push_back(quad);
    }
}

void Texture::createTiles(const SkinDescription& description) {
    // The grid is laid over the described image size; uploadTiles rebuilds it from the same
    // requested size to place the pixels.
    const TileGrid grid(description.width, description.height, realWidth, realHeight, artScale());
    QEL_ASSERT(grid.isValid());
    std::vector<Texture*> tiles;
    for (int32_t row = 0; row < grid.rows; ++row)
        for (int32_t column = 0; column < grid.columns; ++column) {
            // Each tile is a full-size blank texture with flags 0, so it keeps no source, has no
            // image name and is known only by its label.
            Texture* tile = new Texture(realWidth, realHeight, 0);
            tileHolder->addChild(tile);
            tile->label = formatString(L"%s@(%d,%d)", name.c_str(), grid.tileX(column), grid.tileY(row));
            tile->bHasAlpha = bHasAlpha;
            tiles.push_back(tile);
        }

    std::vector<Skin*> groups;
    for (Skin* skin : skins) {
        Quad* quad = static_cast<Quad*>(skin);
        // Checked before the cells are made: a damaged frame far outside would make billions.
        const bool frameInsideImage = grid.liesOnTiles(quad->frameRect);
        QEL_ASSERT(frameInsideImage);
        int32_t columns = 0, rows = 0;
        // cellsOf returns one cell per tile piece of the frame, plus the frame's span in tiles,
        // which sizes the group's grid.
        const std::vector<TileGrid::Cell> cells = grid.cellsOf(quad->frameRect, columns, rows);
        QuadGroup* group = new QuadGroup();
        group->setGrid(columns, rows);
        for (size_t i = 0; i < cells.size(); ++i) {
            const TileGrid::Cell& cell = cells[i];
            Texture* tile = tiles[static_cast<size_t>(cell.tile)];
            Quad* part = new Quad();
            part->pTexture = tile;
            part->updateGeometry();
            part->frameRect = cell.rect;
            tile->pixelToUV(part->frameRect, part->uvTopLeft, part->uvBottomRight);
            part->updateGeometry();
            tile->skins.push_back(part);
            group->cells[i] = part;
        }
        group->layout();
        // The group takes over the whole frame's origin; the quad it replaces is then freed, and
        // skins ends up holding only groups.
        group->origin = quad->origin;
        groups.push_back(group);
        delete quad;
    }
    skins = groups;
}

// Divides by the pixel size, artScale times width: a 1024-pixel texture halved from 2048 has width
// 2048 at scale 1, so x 1024 maps to u 0.5.
void Texture::pixelToUV(const IntRect& rect, TexCoord& topLeft, TexCoord& bottomRight) const {
    const float w = static_cast<float>(artScale() * width);
    const float h = static_cast<float>(artScale() * height);
    topLeft = TexCoord(static_cast<float>(rect.left) / w, static_cast<float>(rect.top) / h);
    bottomRight = TexCoord(static_cast<float>(rect.right) / w, static_cast<float>(rect.bottom) / h);
}

bool Texture::hasGLTexture() const {
    if (glTexHandle == 0) return false;
    QelGraphics* g = QelGraphics::live();
    // A nonzero handle is not enough: after a lost context the old name may no longer be a
    // texture.
    return g && g->gl.IsTexture(glTexHandle);
}

bool Texture::isLoadedInGL() const {
    const std::vector<Texture*> tiles = getTiles();
    // An untiled texture checks its own name; a tiled one counts as loaded when every active tile
    // is.
    if (tiles.empty()) return hasGLTexture();
    for (Texture* tile : tiles)
        if (tile->isActive() && !tile->hasGLTexture()) return false;
    return true;
}

void Texture::ensureLoaded() {
    if (!QelGraphics::live()) return;   // nothing to load into; sizes and skins stay as built
    Texture* t = this;
    // Tiles carry no image name, so a tile that needs loading hands the work to the texture that
    // owns it, which uploads all its tiles at once.
    while (!t->isLoadedInGL()) {
        if (Texture* parent = t->tiledParent()) {
            t = parent;
            continue;
        }
        if (t->bUploading) return;   // a tile that failed inside its texture's own upload
        // Creation comes before upload, since copyImageData writes only into an existing GL
        // texture.
        t->createGLTextures();
        t->uploadImage();
        return;
    }
}

void Texture::createGLTextures() {
    if (hasGLTexture()) return;
    purge();   // a name left from a context that is gone
    // Only an untiled texture owns GL storage; recreating it resets scaleFactor and the logical
    // sizes, which uploadImage rebuilds.
    if (tileHolder->firstChild == nullptr) createEmptyTexture(requestedWidth, requestedHeight, flags, false);
    for (Texture* tile : getTiles())
        if (tile->isActive()) tile->createGLTextures();
}

void Texture::uploadImage() {
    // A blank texture without a kept source has no pixels to upload.
    if (name.empty() && !pSavedSourceData) return;
    const bool tiled = tileHolder->firstChild != nullptr;
    if (!tiled && !hasGLTexture()) return;

    std::unique_ptr<MemoryImageFile> decoded;
    MemoryImageFile* image = nullptr;
    if (!name.empty()) {
        // Read from disk or archive as at construction; the decoded image is freed on return.
        DiskSwitchScope scope(bLoadFromDisk);
        decoded = std::make_unique<MemoryImageFile>(name, 0);
        image = decoded.get();
    } else {
        image = getSavedSourceData();
    }

    // Marks the upload so that a tile's ensureLoaded, reached through copyImageData, stops instead
    // of starting this upload again.
    bUploading = true;
    if (tiled) {
        uploadTiles(image);
    } else if (realWidth >= image->width && realHeight >= image->height) {
        copyImageData(image, nullptr, nullptr);
    } else if (flags & FLAG_HALVE) {
        // Halving changes the image in place; doubling width and height keeps frame UVs in the
        // original image's pixels.
        while (realWidth < image->width || realHeight < image->height) {
            image->halveSize();
            scaleFactor *= 2;
        }
        width *= scaleFactor;
        height *= scaleFactor;
        copyImageData(image, nullptr, nullptr);
    } else {
        // The image is larger than its description said: what fits is shown.
        const IntRect part(0, 0, std::min(image->height, realHeight), std::min(image->width, realWidth));
        const IntPoint origin(0, 0);
        // When scaleFactor is not 1 (left by an earlier halving) the part is skipped, since
        // copyImageData asserts a scale of 1 whenever a part is given.
        if (scaleFactor == 1) copyImageData(image, &part, &origin);
    }
    bUploading = false;
}

void Texture::uploadTiles(MemoryImageFile* image) {
    const int32_t s = artScale();
    // grid follows the decoded image and built the size the tiles were made for; a copy aimed at a
    // tile index that does not exist is skipped.
    const TileGrid grid(image->width, image->height, realWidth, realHeight, s);
    const TileGrid built(requestedWidth, requestedHeight, realWidth, realHeight, s);
    const std::vector<Texture*> tiles = getTiles();
    for (const TileGrid::Copy& copy : grid.uploadCopiesInto(built))
        if (static_cast<size_t>(copy.tile) < tiles.size()) tiles[static_cast<size_t>(copy.tile)]->copyImageData(image, &copy.source, &copy.dest);
}

void Texture::copyImageData(MemoryImageFile* sourceData, const IntRect* rect, const IntPoint* point) {
    // Without rect, the whole image goes in at its own position, which is 0,0.
    const IntRect whole(0, 0, sourceData->height, sourceData->width);
    if (rect) QEL_ASSERT(scaleFactor==1);
    const IntRect* sourceRect = rect ? rect : &whole;
    if (sourceRect->isEmpty()) return;
    const IntPoint at(sourceRect->left, sourceRect->top);
    const IntPoint* destPoint = point ? point : &at;
    QEL_ASSERT(destPoint->x+sourceRect->width()<=realWidth && destPoint->y+sourceRect->height()<=realHeight);
    // GL would read outside the image's pixels or write before the texture's first texel.
    QEL_ASSERT(sourceRect->left>=0 && sourceRect->top>=0 && sourceRect->right<=sourceData->width && sourceRect->bottom<=sourceData->height);
    QEL_ASSERT(destPoint->x>=0 && destPoint->y>=0);

    // Makes sure the GL texture exists; for a tile this can reach the owner's upload, which
    // bUploading keeps from recursing.
    ensureLoaded();
    if (!hasGLTexture()) return;
    QEL_ASSERT(sourceData->pImageData!=NULL);
    QelGraphics* g = QelGraphics::live();
    QelGL& gl = g->gl;
    gl.BindTexture(GL_TEXTURE_2D, glTexHandle);
    QEL_GL_CHECK(g, "glBindTexture(GL_TEXTURE_2D, glTexHandle)");
    // Row length and the two skips pick the source rectangle out of the full image; they are reset
    // to 0 afterwards because GL keeps them for every later upload.
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, sourceData->width);
    QEL_GL_CHECK(g, "glPixelStorei(GL_UNPACK_ROW_LENGTH, sourceData->width)");
    gl.PixelStorei(GL_UNPACK_SKIP_ROWS, sourceRect->top);
    QEL_GL_CHECK(g, "glPixelStorei(GL_UNPACK_SKIP_ROWS , sourceRect->top)");
    gl.PixelStorei(GL_UNPACK_SKIP_PIXELS, sourceRect->left);
    QEL_GL_CHECK(g, "glPixelStorei(GL_UNPACK_SKIP_PIXELS , sourceRect->left)");
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, destPoint->x, destPoint->y, sourceRect->width(), sourceRect->height(), GL_RGBA,
                     GL_UNSIGNED_BYTE, sourceData->pImageData);
    QEL_GL_CHECK(g, "glTexSubImage2D( GL_TEXTURE_2D, 0, destPoint->x, destPoint->y, sourceRect->width(), sourceRect->height(), GL_RGBA, GL_UNSIGNED_BYTE, sourceData->pImageData )");
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    QEL_GL_CHECK(g, "glPixelStorei(GL_UNPACK_ROW_LENGTH, 0)");
    gl.PixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    QEL_GL_CHECK(g, "glPixelStorei(GL_UNPACK_SKIP_ROWS , 0)");
    gl.PixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    QEL_GL_CHECK(g, "glPixelStorei(GL_UNPACK_SKIP_PIXELS , 0)");
}

MemoryImageFile* Texture::getSavedSourceData() {
    QEL_ASSERT(pSavedSourceData!=NULL);
    // A file image reads its file again the way the texture was built: from disk or the archive.
    {
        DiskSwitchScope scope(bLoadFromDisk);
        pSavedSourceData->unpurge();
    }
    return pSavedSourceData;
}

void Texture::useTexture() {
    ensureLoaded();
    if (QelGraphics* g = QelGraphics::live()) {
        g->gl.BindTexture(GL_TEXTURE_2D, glTexHandle);
        QEL_GL_CHECK(g, "glBindTexture(GL_TEXTURE_2D,glTexHandle)");
    }
    // Counted at most once per frame: later uses in the same frame find lastUsedFrame already
    // current.
    if (lastUsedFrame < theEngine->frameCount) {
        ++theEngine->statTexturesUsed;
        theEngine->statTexturePixels += realWidth * realHeight;
        lastUsedFrame = theEngine->frameCount;
    }
}

void Texture::purge() {
    // Returning at a zero handle keeps residentTextureBytes from being reduced twice.
    if (glTexHandle == 0) return;
    QelGraphics* g = QelGraphics::live();
    if (g && g->gl.IsTexture(glTexHandle)) {
        g->gl.DeleteTextures(1, &glTexHandle);
        QEL_GL_CHECK(g, "glDeleteTextures(1,&glTexHandle)");
    }
    // Without a context the texture went with it; either way its bytes are no longer held.
    residentTextureBytes -= realWidth * realHeight * 4;
    glTexHandle = 0;
}

void Texture::onQELmodeChange(int32_t oldMode, int32_t newMode) {
    // Only the GL name goes; the next ensureLoaded finds no texture, so it builds and uploads
    // again.
    if (oldMode == MODE_INACTIVE && newMode == MODE_LOST) purge();
}
