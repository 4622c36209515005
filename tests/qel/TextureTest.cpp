// Texture without a display: sizes and limits, texture coordinates, skins and their origins from
// the skin description, tiling into quad groups, halving, the blank texture, the statistics and
// the fatal checks. (Pixels in OpenGL: TextureDisplayTest under tests/program/textures.sh.)
#include "MemoryImageFile.h"
#include "Quad.h"
#include "QuadGroup.h"
#include "TextureFixtures.h"

namespace {

using texturetest::diskTexture;
using texturetest::TextureLimit;
using texturetest::writeSolidTga;

// Each case gives the requested size, the simulated limit and the expected real size. Sizes round
// up to powers of two: 100x60 gives 128x64, and 0x3 gives 1x4, so a zero side still gets one
// pixel. A non-zero limit clamps each side: 300x200 under 256 gives 256x256, and 257x3 under 64
// gives 64x4.
TEST(Texture, SizesArePowersOfTwoWithinTheLimit) {
    qeltest::BareEngine engine;
    // With hq2x at 1, the world width equals the real width, which the loop checks through
    // t.width.
    theEngine->hq2x = 1;
    struct Case { int32_t w, h, limit, realW, realH; };
    // In 2048x600 the width fills 2048 but the height would round to 1024 and not be filled, so
    // the expected size holds both sides to 1024. In 4096x1024 both sides are filled exactly, so
    // nothing is held back.
    const Case cases[] = {{100, 60, 0, 128, 64}, {64, 64, 0, 64, 64}, {1, 1, 0, 1, 1},  {0, 3, 0, 1, 4},
                          {300, 200, 256, 256, 256}, {1500, 20, 1024, 1024, 32}, {257, 3, 64, 64, 4},
                          // Beyond 1024 only a texture the image fills: one with a cleared edge
                          // stays within it (and its image is tiled).
                          {1500, 20, 0, 1024, 32},   {1280, 832, 0, 1024, 1024}, {4096, 1024, 0, 4096, 1024},
                          {2048, 600, 0, 1024, 1024}};
    for (const Case& c : cases) {
        TextureLimit limit(c.limit);
        // The constructor's 1x1 texture is only a base: the checks below read the fields that
        // createEmptyTexture sets.
        Texture t(1, 1, 0);
        t.createEmptyTexture(c.w, c.h, 0, true);
        EXPECT_EQ(t.realWidth, c.realW) << c.w << "x" << c.h;
        EXPECT_EQ(t.realHeight, c.realH) << c.w << "x" << c.h;
        EXPECT_EQ(t.requestedWidth, c.w);
        EXPECT_EQ(t.width, c.realW);
        EXPECT_EQ(t.scaleFactor, 1);
        // The bare engine has no display, so the expected handle is 0, meaning no OpenGL texture
        // was made.
        EXPECT_EQ(t.glTexHandle, 0u);
    }
    // With hq2x at 2, 200x120 rounds to 256x128, and the expected world size 128x64 is half of
    // that.
    theEngine->hq2x = 2;
    Texture t(1, 1, 0);
    t.createEmptyTexture(200, 120, 0, true);
    EXPECT_EQ(t.width, 128);
    EXPECT_EQ(t.height, 64);
}

// IntRect takes left, top, bottom and right, so the rectangle below is 100 wide and 60 tall.
TEST(Texture, PixelToUVDividesByTheWorldSizeTimesTheScale) {
    qeltest::BareEngine engine;
    theEngine->hq2x = 1;
    Texture t(256, 256, 0);
    TexCoord a, b;
    // Right 100 over a 256-unit world width at scale 1 gives u = 0.390625. Bottom 60 over 256
    // gives v = 0.234375.
    t.pixelToUV(IntRect(0, 0, 60, 100), a, b);
    EXPECT_EQ(a, TexCoord(0, 0));
    EXPECT_EQ(b, TexCoord(0.390625f, 0.234375f));
}

// Each frame rectangle is built from left, top, left+width and top+height of its section. An odd
// width adds -0.5 to the origin's x and an odd height adds +0.5 to its y; origin_adjust_x is
// subtracted from x and origin_adjust_y is added to y.
TEST(Texture, SkinsComeFromTheIniSectionsWithTheirOrigins) {
    qeltest::BareEngine engine;
    theEngine->hq2x = 1;
    qeltest::TempDir dir;
    const std::string image = writeSolidTga(dir, "sheet.tga", 128, 64);
    qeltest::writeFileBytes(image + ".ini",
                            "[Skin 0]\nleft=0\ntop=0\nwidth=33\nheight=17\norigin_adjust_x=3\norigin_adjust_y=-2\n"
                            "[Skin 1]\nleft=64\ntop=32\nwidth=32\nheight=16\norigin_adjust_x=1\n"
                            "[Skin 2]\nleft=40\ntop=0\nwidth=33\nheight=17\n");
    std::unique_ptr<Texture> t(diskTexture(image, 0));
    ASSERT_EQ(t->skins.size(), 3u);
    EXPECT_TRUE(t->bHasAlpha);
    struct Expected { IntRect frame; Vector origin; float w, h; };
    // Skin 0: x = -0.5 - 3 = -3.5 and y = 0.5 - 2 = -1.5. Skin 1 has even sides, so only -1
    // remains from its x adjust. Skin 2 has odd sides and no adjust, so it keeps the bare half
    // pixels.
    const Expected expected[] = {{IntRect(0, 0, 17, 33), Vector(-3.5f, -1.5f, 0), 33, 17},
                                 {IntRect(64, 32, 48, 96), Vector(-1, 0, 0), 32, 16},
                                 {IntRect(40, 0, 17, 73), Vector(-0.5f, 0.5f, 0), 33, 17}};
    for (size_t i = 0; i < 3; ++i) {
        Quad* q = static_cast<Quad*>(t->skins[i]);
        EXPECT_EQ(q->frameRect, expected[i].frame) << i;
        EXPECT_EQ(q->origin, expected[i].origin) << i;
        EXPECT_FLOAT_EQ(q->width, expected[i].w) << i;
        EXPECT_FLOAT_EQ(q->height, expected[i].h) << i;
        EXPECT_EQ(q->pTexture, t.get());
    }
    // Skin 1 starts at pixel 64,32 of the 128x64 sheet, which is 64/128 and 32/64.
    EXPECT_EQ(static_cast<Quad*>(t->skins[1])->uvTopLeft, TexCoord(0.5f, 0.5f));
    EXPECT_EQ(t->name, utf8ToWide(image));
    EXPECT_TRUE(t->bLoadFromDisk);
    // A 128x64 sheet fits in one texture, so it is not tiled.
    EXPECT_TRUE(t->getTiles().empty());
}

// With hq2x at 2 the 200x120 image gets a 256x128 texture whose world size is 128x64, so every
// pixel counts half a world unit.
TEST(Texture, WithoutIniOneQuadCoversTheImage) {
    qeltest::BareEngine engine;
    theEngine->hq2x = 2;
    qeltest::TempDir dir;
    const std::string image = writeSolidTga(dir, "big.tga", 200, 120);
    std::unique_ptr<Texture> t(diskTexture(image, 0));
    ASSERT_EQ(t->skins.size(), 1u);
    EXPECT_EQ(t->width, 128);
    Quad* q = static_cast<Quad*>(t->skins[0]);
    EXPECT_EQ(q->frameRect, IntRect(0, 0, 120, 200));
    // That is 200 pixels of double-resolution art.
    EXPECT_FLOAT_EQ(q->width, 100.0f);   // 200 pixels of double-resolution art
    // A 40 x 20 pixel frame is 20 x 10 world units.
    Quad frame;
    frame.pTexture = t.get();
    t->pixelToUV(IntRect(0, 0, 20, 40), frame.uvTopLeft, frame.uvBottomRight);
    // updateGeometry turns the UV span back into world units: 40/256 of the 128-unit width is 20,
    // and 20/128 of the 64-unit height is 10.
    frame.updateGeometry();
    EXPECT_FLOAT_EQ(frame.width, 20.0f);
    EXPECT_FLOAT_EQ(frame.height, 10.0f);
}

// A 300-pixel width exceeds the 256 limit, so each tile keeps a one-pixel border column on either
// side and advances 254 pixels. That gives two columns, and the height of 200 fits in one row with
// no border.
TEST(Texture, ImageLargerThanTheLimitIsTiledIntoQuadGroups) {
    qeltest::BareEngine engine;
    theEngine->hq2x = 1;
    TextureLimit limit(256);
    qeltest::TempDir dir;
    const std::string image = writeSolidTga(dir, "wide.tga", 300, 200);
    qeltest::writeFileBytes(image + ".ini",
                            "[Skin 0]\nleft=0\ntop=0\nwidth=300\nheight=200\n[Skin 1]\nleft=260\ntop=10\nwidth=31\nheight=40\n");
    std::unique_ptr<Texture> t(diskTexture(image, 0));
    const std::vector<Texture*> tiles = t->getTiles();
    ASSERT_EQ(tiles.size(), 2u);
    // Each label adds to the image name the image position where that tile's step begins: x 0,
    // then x 254.
    EXPECT_EQ(tiles[0]->label, utf8ToWide(image) + L"@(0,0)");
    EXPECT_EQ(tiles[1]->label, utf8ToWide(image) + L"@(254,0)");
    for (Texture* tile : tiles) {
        // Both tiles take the full limit size, including the second, which uses only its 46 image
        // columns plus 2 border columns.
        EXPECT_EQ(tile->realWidth, 256);
        EXPECT_EQ(tile->realHeight, 256);
        EXPECT_TRUE(tile->bHasAlpha);
    }
    ASSERT_EQ(t->skins.size(), 2u);
    QuadGroup* whole = dynamic_cast<QuadGroup*>(t->skins[0]);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->columns, 2);
    EXPECT_EQ(whole->rows, 1);
    EXPECT_EQ(whole->cells[0]->pTexture, tiles[0]);
    // Left 1 skips the border column. Right 255 gives the 254-pixel step, and the second cell's
    // right of 47 gives the 300 - 254 = 46 columns left over.
    EXPECT_EQ(whole->cells[0]->frameRect, IntRect(1, 0, 200, 255));
    EXPECT_EQ(whole->cells[1]->pTexture, tiles[1]);
    EXPECT_EQ(whole->cells[1]->frameRect, IntRect(1, 0, 200, 47));
    EXPECT_FLOAT_EQ(whole->cells[0]->width, 254.0f);
    EXPECT_FLOAT_EQ(whole->cells[1]->width, 46.0f);
    // The group's size is the sum of its cells: 254 + 46 = 300.
    EXPECT_FLOAT_EQ(whole->width, 300.0f);
    EXPECT_FLOAT_EQ(whole->height, 200.0f);
    // The cells belong to their tiles.
    EXPECT_EQ(tiles[0]->skins.back(), whole->cells[0]);

    // Skin 1, at x 260 to 291, lies wholly in the second tile's step (x 254 onward), so its group
    // has a single cell.
    QuadGroup* small = dynamic_cast<QuadGroup*>(t->skins[1]);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->cellCount, 1);
    EXPECT_EQ(small->cells[0]->pTexture, tiles[1]);
    EXPECT_EQ(small->origin, Vector(-0.5f, 0, 0));   // the quad's origin, odd width
}

// Without the simulated limit, art wider or taller than 1024 that does not fill a power of two is
// cut into tiles of 1024 at most rather than put into one larger texture with a cleared edge.
TEST(Texture, LargeArtIsTiledWithinTheEdgedLimit) {
    qeltest::BareEngine engine;
    theEngine->hq2x = 1;
    qeltest::TempDir dir;
    struct Case { int32_t w, h, tileW, tileH; size_t tiles; };
    // 1280 is wider than 1024 and would not fill 2048, so it splits into two columns of 1024.
    // 300x1100 splits into two rows, and each column is rounded only to 512. The 1024x600 image
    // fits one 1024x1024 texture, so it is not tiled.
    const Case cases[] = {{1280, 832, 1024, 1024, 2}, {1728, 192, 1024, 256, 2}, {300, 1100, 512, 1024, 2},
                          {1024, 600, 1024, 1024, 0}};
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        std::unique_ptr<Texture> t(diskTexture(writeSolidTga(dir, what + ".tga", c.w, c.h), 0));
        const std::vector<Texture*> tiles = t->getTiles();
        ASSERT_EQ(tiles.size(), c.tiles) << what;
        for (Texture* tile : tiles) {
            EXPECT_EQ(tile->realWidth, c.tileW) << what;
            EXPECT_EQ(tile->realHeight, c.tileH) << what;
        }
        // An image that is not tiled has a plain quad as its skin, not a group, so it has no cells
        // to check.
        if (c.tiles == 0) continue;
        QuadGroup* whole = dynamic_cast<QuadGroup*>(t->skins[0]);
        ASSERT_NE(whole, nullptr) << what;
        EXPECT_EQ(static_cast<size_t>(whole->cellCount), c.tiles) << what;
        EXPECT_FLOAT_EQ(whole->width, static_cast<float>(c.w)) << what;
        EXPECT_FLOAT_EQ(whole->height, static_cast<float>(c.h)) << what;
    }
}

// Under FLAG_HALVE the 300x200 image is not cut into tiles. Its texture holds the image at half
// resolution, and each texel counts two world units.
TEST(Texture, HalvingFlagShrinksInsteadOfTiling) {
    qeltest::BareEngine engine;
    theEngine->hq2x = 1;
    TextureLimit limit(256);
    qeltest::TempDir dir;
    const std::string image = writeSolidTga(dir, "wide.tga", 300, 200);
    std::unique_ptr<Texture> t(diskTexture(image, Texture::FLAG_HALVE));
    EXPECT_TRUE(t->getTiles().empty());
    EXPECT_EQ(t->scaleFactor, 2);
    // 512 is the 256 limit doubled by the scale factor. The quad keeps the image's 300 units, so
    // its right edge lies at u 300/512.
    EXPECT_EQ(t->width, 512);
    EXPECT_EQ(t->height, 512);
    Quad* q = static_cast<Quad*>(t->skins[0]);
    EXPECT_FLOAT_EQ(q->width, 300.0f);
    EXPECT_FLOAT_EQ(q->uvBottomRight.u, 300.0f / 512.0f);
}

// A blank 100x30 texture rounds to 128x32, while its single quad covers only the requested 100x30.
TEST(Texture, BlankTextureHasOneSkinAndOptionalSourceImage) {
    qeltest::BareEngine engine;
    theEngine->hq2x = 1;
    Texture t(100, 30, Texture::FLAG_KEEP_SOURCE);
    EXPECT_TRUE(t.bHasAlpha);
    EXPECT_TRUE(t.name.empty());
    EXPECT_EQ(t.realWidth, 128);
    EXPECT_EQ(t.realHeight, 32);
    ASSERT_EQ(t.skins.size(), 1u);
    Quad* q = static_cast<Quad*>(t.skins[0]);
    EXPECT_EQ(q->frameRect, IntRect(0, 0, 30, 100));
    EXPECT_FLOAT_EQ(q->width, 100.0f);
    EXPECT_EQ(q->origin, Vector());
    // FLAG_KEEP_SOURCE keeps a source image at the real size 128x32, not the requested 100x30.
    MemoryImageFile* source = t.getSavedSourceData();
    EXPECT_EQ(source->width, 128);
    EXPECT_EQ(source->height, 32);
    // The first pixel is expected to be 0.
    EXPECT_EQ(source->pImageData[0], 0u);
}

// Statistics count a texture at most once per frame number: the second call in frame 5 adds
// nothing, while frame 6 counts it again. The pixel count 64 * 32 = 2048 is added once.
TEST(Texture, UseCountsOncePerFrame) {
    qeltest::BareEngine engine;
    Texture t(64, 32, 0);
    theEngine->frameCount = 5;
    theEngine->statTexturesUsed = theEngine->statTexturePixels = 0;
    t.useTexture();
    t.useTexture();
    EXPECT_EQ(theEngine->statTexturesUsed, 1);
    EXPECT_EQ(theEngine->statTexturePixels, 64 * 32);
    EXPECT_EQ(t.lastUsedFrame, 5);
    theEngine->frameCount = 6;
    t.useTexture();
    EXPECT_EQ(theEngine->statTexturesUsed, 2);
}

// The texture never got an OpenGL object, so neither purging nor losing the mode may change the
// resident byte count or drop its skin.
TEST(Texture, PurgeWithoutGLTextureChangesNothing) {
    qeltest::BareEngine engine;
    Texture t(64, 32, 0);
    const int32_t before = residentTextureBytes;
    t.purge();
    t.onQELmodeChange(MODE_INACTIVE, MODE_LOST);
    EXPECT_EQ(residentTextureBytes, before);
    EXPECT_EQ(t.skins.size(), 1u);
}

// Each case runs in its own engine and must stop with a fatal report containing the given text.
TEST(TextureDeathTest, FatalChecks) {
    struct Case { const char* what; std::function<void()> run; const char* message; };
    const Case cases[] = {
        {"blank cut by the limit", [] { TextureLimit l(256); Texture t(300, 300, Texture::FLAG_KEEP_SOURCE); },
         "Statement: realWidth>=requestedWidth\n Function: Texture()"},
        // A blank texture is never tiled: one too wide for a cleared edge is refused.
        {"wide blank", [] { Texture t(1500, 10, 0); }, "Statement: realWidth>=requestedWidth\n Function: Texture()"},
        {"no saved source", [] { Texture t(8, 8, 0); t.getSavedSourceData(); }, "pSavedSourceData!=NULL"},
        {"tiled frame far outside the image",
         [] {
             // Reported at once, not after making a cell for every tile-sized step of the frame.
             TextureLimit l(256);
             qeltest::TempDir dir;
             const std::string image = writeSolidTga(dir, "wide.tga", 300, 8);
             // left + width = 300 and top + height = 8, so the frame ends at the image's edge but
             // begins two billion pixels before it, about eight million 254-pixel steps away.
             qeltest::writeFileBytes(image + ".ini", "[Skin 0]\nleft=-2000000000\ntop=-2000000000\nwidth=2000000300\nheight=2000000008\n");
             diskTexture(image, 0);
         },
         "Statement: frameInsideImage\n"},
        {"block past the texture",
         [] {
             Texture t(16, 16, 0);
             MemoryImageFile image(32, 32);
             const IntRect r(0, 0, 8, 8);
             const IntPoint p(12, 0);
             // The destination x of 12 plus the 8-pixel width reaches 20, past the 16-pixel
             // texture.
             t.copyImageData(&image, &r, &p);
         },
         "destPoint->x+sourceRect->width()<=realWidth && destPoint->y+sourceRect->height()<=realHeight"},
        {"block outside the image",
         [] {
             Texture t(64, 64, 0);
             MemoryImageFile image(8, 8);
             const IntRect r(4, 4, 12, 12);
             // The rectangle's right edge of 12 lies past the 8-pixel image width.
             t.copyImageData(&image, &r, nullptr);
         },
         "sourceRect->right<=sourceData->width"},
        {"rectangle of a halved texture",
         [] {
             Texture t(16, 16, 0);
             // Forcing the scale factor to 2 makes the rectangle copy refuse, because it accepts
             // only unscaled textures.
             t.scaleFactor = 2;
             MemoryImageFile image(8, 8);
             const IntRect r(0, 0, 4, 4);
             t.copyImageData(&image, &r, nullptr);
         },
         "scaleFactor==1"},
    };
    for (const Case& c : cases) {
        // The engine is built inside the checked statement, so every case starts from a fresh one.
        EXPECT_QEL_FATAL(
            {
                qeltest::BareEngine engine;
                theEngine->hq2x = 1;
                c.run();
            },
            c.message)
            << c.what;
    }
}

}  // namespace
