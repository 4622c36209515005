// Textures on a real display: images uploaded into OpenGL and drawn through renderables, quads
// and quad groups, read back pixel by pixel (tiled and untiled, opaque and with alpha, with the
// simulated 256 limit on and off); turned, scaled and anchored sprites, odd frames and blending;
// purging on a lost display and reloading on use; the screenshot and the crash screenshot as JPEGs.
// Needs an X display with OpenGL: tests/program/textures.sh runs these under a private Xvfb.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ErrorManager.h"
#include "JpegDecoder.h"
#include "JpegEncoder.h"
#include "Logger.h"
#include "MemoryImageFile.h"
#include "MemoryIniFile.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "Quad.h"
#include "QuadGroup.h"
#include "Renderable.h"
#include "TextureFixtures.h"
#include "WindowedEngine.h"

namespace {

using texturetest::rgba;

using qeltest::pixelAt;

#define REQUIRE_TEXTURE_DISPLAY() REQUIRE_DISPLAY_FROM("tests/program/textures.sh")

// The windowed engine, reading texture pixels when they are first drawn.
class Display : public qeltest::WindowedEngine {
public:
    explicit Display(bool startVideo = true) : qeltest::WindowedEngine(false) {
        theEngine->bEnableDelayedLoad = true;
        if (startVideo) open();
    }
};

// A block pattern: every 10 x 10 block of the image has its own colour.
uint32_t blockColour(int32_t x, int32_t y) {
    return rgba(static_cast<uint32_t>(20 + (x / 10) * 15), static_cast<uint32_t>(20 + (y / 10) * 20), 200);
}

// Draws the renderable alone on a cleared frame and reads the frame back.
std::unique_ptr<GrabbedFrame> drawAlone(QelGraphics* g, Renderable& r) {
    return qeltest::drawAndGrab(g, [&] { r.render(); });
}

// Checks the centre of every block of a w x h block image drawn centred on the screen.
void expectBlocks(const GrabbedFrame& frame, int32_t w, int32_t h, const char* what) {
    int wrong = 0;
    for (int32_t by = 5; by < h; by += 10)
        for (int32_t bx = 5; bx < w; bx += 10) {
            const int wx = 400 - w / 2 + bx, wy = 240 - h / 2 + by;
            const uint32_t got = pixelAt(frame, wx, wy);
            if (got != blockColour(bx, by) && ++wrong < 5)
                ADD_FAILURE() << what << ": block at " << bx << "," << by << " is " << std::hex << got << " not "
                              << blockColour(bx, by);
        }
    EXPECT_EQ(wrong, 0) << what;
}

TEST(TextureDisplay, UntiledTextureDrawsItsImage) {
    REQUIRE_TEXTURE_DISPLAY();
    Display d;
    QelGraphics* g = d.g();
    ASSERT_TRUE(g->gl.isLoaded());
    ASSERT_TRUE(g->bSimulate256x256TextureHW);
    qeltest::TempDir dir;
    const std::string image = texturetest::writeTga(dir, "blocks.tga", 100, 60, blockColour);
    const int32_t before = residentTextureBytes;
    std::unique_ptr<Texture> t(texturetest::diskTexture(image, 0));
    EXPECT_EQ(t->realWidth, 256);
    EXPECT_EQ(t->realHeight, 256);
    EXPECT_FALSE(t->hasGLTexture()) << "delayed: nothing loaded before the first use";

    Renderable r;
    r.setTransform(t->skins[0], nullptr, nullptr, nullptr, nullptr);
    theEngine->statVertices = 0;
    auto frame = drawAlone(g, r);
    EXPECT_TRUE(t->hasGLTexture());
    EXPECT_EQ(residentTextureBytes, before + 256 * 256 * 4);
    expectBlocks(*frame, 100, 60, "untiled");
    EXPECT_EQ(pixelAt(*frame, 400 - 50 - 2, 240), 0xff000000u) << "nothing left of the quad";
    EXPECT_EQ(theEngine->statVertices, 4);
    EXPECT_EQ(g->frameGLError, 0);

    // The display is lost: the texture gives its memory back and loads again when drawn.
    t->onQELmodeChange(MODE_INACTIVE, MODE_LOST);
    EXPECT_FALSE(t->hasGLTexture());
    EXPECT_EQ(residentTextureBytes, before);
    frame = drawAlone(g, r);
    EXPECT_TRUE(t->hasGLTexture());
    expectBlocks(*frame, 100, 60, "reloaded");
    t.reset();
    EXPECT_EQ(residentTextureBytes, before);
}

TEST(TextureDisplay, TiledTextureDrawsSeamlesslyThroughItsQuadGroup) {
    REQUIRE_TEXTURE_DISPLAY();
    Display d;
    QelGraphics* g = d.g();
    texturetest::TextureLimit limit(64);
    qeltest::TempDir dir;
    const std::string image = texturetest::writeTga(dir, "wide.tga", 150, 100, blockColour);
    const int32_t before = residentTextureBytes;
    std::unique_ptr<Texture> t(texturetest::diskTexture(image, 0));
    const std::vector<Texture*> tiles = t->getTiles();
    ASSERT_EQ(tiles.size(), 6u);   // steps of 62: three columns, two rows
    t->ensureLoaded();
    for (Texture* tile : tiles) EXPECT_TRUE(tile->hasGLTexture());
    EXPECT_FALSE(t->hasGLTexture()) << "a tiled texture has none of its own";
    EXPECT_EQ(residentTextureBytes, before + 6 * 64 * 64 * 4);
    ASSERT_NE(dynamic_cast<QuadGroup*>(t->skins[0]), nullptr);

    Renderable r;
    r.setTransform(t->skins[0], nullptr, nullptr, nullptr, nullptr);
    theEngine->frameCount = 3;
    theEngine->statTexturesUsed = 0;
    auto frame = drawAlone(g, r);
    expectBlocks(*frame, 150, 100, "tiled");
    EXPECT_EQ(theEngine->statTexturesUsed, 6);
    EXPECT_EQ(g->frameGLError, 0);

    // Lost and drawn again: every tile comes back.
    for (Texture* tile : tiles) tile->onQELmodeChange(MODE_INACTIVE, MODE_LOST);
    EXPECT_EQ(residentTextureBytes, before);
    frame = drawAlone(g, r);
    expectBlocks(*frame, 150, 100, "tiled, reloaded");
    t.reset();
    EXPECT_EQ(residentTextureBytes, before);
}

TEST(TextureDisplay, OpaqueTextureIgnoresTheTintAndRestoresBlending) {
    REQUIRE_TEXTURE_DISPLAY();
    Display d;
    QelGraphics* g = d.g();
    qeltest::TempDir dir;
    std::vector<uint32_t> grey(64 * 32, rgba(128, 128, 128));
    const std::string path = dir.file("grey.jpg");
    UString error;
    ASSERT_TRUE(JpegEncoder::writeFile(utf8ToWide(path), reinterpret_cast<const uint8_t*>(grey.data()), 64, 32, 4, false,
                                       95, error));
    std::unique_ptr<Texture> t(texturetest::diskTexture(path, 0));
    EXPECT_FALSE(t->bHasAlpha);
    Renderable r;
    r.color = 0xff0000ffu;   // red tint
    r.setTransform(t->skins[0], nullptr, nullptr, nullptr, nullptr);
    auto frame = drawAlone(g, r);
    const uint32_t p = pixelAt(*frame, 400, 240);
    for (int shift : {0, 8, 16}) EXPECT_NEAR(static_cast<int>((p >> shift) & 0xff), 128, 3) << std::hex << p;
    EXPECT_TRUE(g->gl.IsEnabled(GL_BLEND));

    // The state left behind modulates: red vertices on a white texture with alpha draw red.
    const std::string white = texturetest::writeSolidTga(dir, "white.tga", 64, 32);
    std::unique_ptr<Texture> w(texturetest::diskTexture(white, 0));
    Quad* quad = static_cast<Quad*>(w->skins[0]);
    g->setInitialFrameRenderState();
    r.setTransform(t->skins[0], nullptr, nullptr, nullptr, nullptr);
    r.render();
    quad->vertexBuffer.setColor(0xff0000ffu);
    quad->vertexBuffer.draw(w.get(), VertexBuffer::PRIM_TRIANGLE_STRIP, 0, -1);
    bool ok = false;
    frame = g->grabFrameBuffer(&ok);
    EXPECT_EQ(pixelAt(*frame, 400, 240), 0xff0000ffu);
}

TEST(TextureDisplay, BlankTextureTakesWrittenPixels) {
    REQUIRE_TEXTURE_DISPLAY();
    Display d;
    QelGraphics* g = d.g();
    Texture t(40, 20, Texture::FLAG_KEEP_SOURCE);
    MemoryImageFile* source = t.getSavedSourceData();
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 40; ++x) source->pImageData[y * source->width + x] = x < 20 ? rgba(0, 255, 0) : rgba(0, 0, 255);
    t.copyImageData(source, nullptr, nullptr);
    Renderable r;
    r.setTransform(t.skins[0], nullptr, nullptr, nullptr, nullptr);
    auto frame = drawAlone(g, r);
    EXPECT_EQ(pixelAt(*frame, 400 - 10, 240), 0xff00ff00u);
    EXPECT_EQ(pixelAt(*frame, 400 + 10, 240), 0xffff0000u);
    // After a loss the blank texture reloads from its kept pixels.
    t.onQELmodeChange(MODE_INACTIVE, MODE_LOST);
    frame = drawAlone(g, r);
    EXPECT_EQ(pixelAt(*frame, 400 + 10, 240), 0xffff0000u);
}

// Reads texel (x, y) of a texture's level 0 back from OpenGL.
uint32_t texelAt(QelGraphics* g, const Texture& t, int32_t x, int32_t y) {
    using GetTexImage = decltype(&::glGetTexImage);
    static const auto getTexImage = reinterpret_cast<GetTexImage>(SDL_GL_GetProcAddress("glGetTexImage"));
    if (!getTexImage) {
        ADD_FAILURE() << "no glGetTexImage";
        return 0;
    }
    std::vector<uint32_t> texels(static_cast<size_t>(t.realWidth) * t.realHeight);
    g->gl.BindTexture(GL_TEXTURE_2D, t.glTexHandle);
    getTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels[static_cast<size_t>(y) * t.realWidth + x];
}

// The simulated 256 limit against the plain power-of-two sizes, with its flags and both art
// scales; each texture is then loaded, read back and (at scale 1) drawn.
TEST(TextureDisplay, SizesWithTheSimulatedLimitOnAndOff) {
    REQUIRE_TEXTURE_DISPLAY();
    Display d;
    QelGraphics* g = d.g();
    qeltest::TempDir dir;
    struct Case { bool simulate; int32_t s, w, h, flags, realW, realH, width, height, scale; size_t tiles; };
    const Case cases[] = {
        {true, 1, 100, 60, 0, 256, 256, 256, 256, 1, 0},   {false, 1, 100, 60, 0, 128, 64, 128, 64, 1, 0},
        {true, 1, 300, 200, 0, 256, 256, 256, 256, 1, 2},   {true, 1, 300, 200, Texture::FLAG_HALVE, 256, 256, 512, 512, 2, 0},
        {true, 1, 300, 200, Texture::FLAG_LARGE_LIMIT, 512, 256, 512, 256, 1, 0},
        {false, 1, 300, 200, 0, 512, 256, 512, 256, 1, 0}, {true, 2, 300, 200, 0, 512, 256, 256, 128, 1, 0},
        {false, 1, 64, 64, 0, 64, 64, 64, 64, 1, 0},       {true, 1, 256, 256, 0, 256, 256, 256, 256, 1, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string what = std::string(c.simulate ? "on " : "off ") + std::to_string(c.w) + "x" +
                                 std::to_string(c.h) + " s" + std::to_string(c.s) + " flags " + std::to_string(c.flags);
        g->bSimulate256x256TextureHW = c.simulate;
        theEngine->hq2x = c.s;
        const std::string image = texturetest::writeTga(dir, "sized" + std::to_string(++n) + ".tga", c.w, c.h, blockColour);
        std::unique_ptr<Texture> t(texturetest::diskTexture(image, c.flags));
        t->ensureLoaded();
        EXPECT_EQ(t->getTiles().size(), c.tiles) << what;
        EXPECT_EQ(t->realWidth, c.realW) << what;
        EXPECT_EQ(t->realHeight, c.realH) << what;
        EXPECT_EQ(t->width, c.width) << what;
        EXPECT_EQ(t->height, c.height) << what;
        EXPECT_EQ(t->scaleFactor, c.scale) << what;
        if (c.tiles == 0) {
            ASSERT_TRUE(t->hasGLTexture()) << what;
            // The image's first pixel, and a transparent black last row and column where the
            // image leaves them free; a texture the image fills keeps the image there.
            EXPECT_EQ(texelAt(g, *t, 0, 0), blockColour(0, 0)) << what;
            const uint32_t lastRow = texelAt(g, *t, 0, c.realH - 1), lastColumn = texelAt(g, *t, c.realW - 1, 0);
            if (c.h < c.realH) {
                EXPECT_EQ(lastRow, 0u) << what;
            } else if (c.h == c.realH) {
                EXPECT_EQ(lastRow, blockColour(0, c.h - 1)) << what;
            }
            if (c.w < c.realW) {
                EXPECT_EQ(lastColumn, 0u) << what;
            } else if (c.w == c.realW) {
                EXPECT_EQ(lastColumn, blockColour(c.w - 1, 0)) << what;
            }
        }
        if (c.s == 1 && c.w <= 300) {
            Renderable r;
            r.setTransform(t->skins[0], nullptr, nullptr, nullptr, nullptr);
            auto frame = drawAlone(g, r);
            expectBlocks(*frame, c.w, c.h, what.c_str());
        }
        EXPECT_EQ(g->frameGLError, 0) << what;
    }
}

// A 40 x 20 sprite whose quarters differ: green top left, blue top right, red bottom left, white
// bottom right, so that every turn and mirror shows.
uint32_t quarterColour(int32_t x, int32_t y) {
    if (y < 10) return x < 20 ? rgba(0, 255, 0) : rgba(0, 0, 255);
    return x < 20 ? rgba(255, 0, 0) : rgba(255, 255, 255);
}

TEST(TextureDisplay, SpritesTurnScaleAndSitOnTheirOrigins) {
    REQUIRE_TEXTURE_DISPLAY();
    Display d;
    QelGraphics* g = d.g();
    theEngine->hq2x = 1;
    qeltest::TempDir dir;
    std::unique_ptr<Texture> t(
        texturetest::diskTexture(texturetest::writeTga(dir, "quarters.tga", 40, 20, quarterColour), 0));
    Quad* skin = static_cast<Quad*>(t->skins[0]);
    const uint32_t green = 0xff00ff00u, blue = 0xffff0000u, red = 0xff0000ffu, white = 0xffffffffu, black = 0xff000000u;
    const float quarter = static_cast<float>(M_PI / 2);
    struct Probe { int x, y; uint32_t colour; };
    struct Case { const char* what; Vector position, rotation, scale; int32_t anchor; std::vector<Probe> probes; };
    // Window pixel = (400 + x, 240 - y); a quarter's centre sits 10 x 5 units from the sprite's.
    const Case cases[] = {
        {"plain", Vector(), Vector(), Vector(1, 1, 1), 5,
         {{390, 235, green}, {410, 235, blue}, {390, 245, red}, {410, 245, white}, {377, 240, black}, {400, 227, black}}},
        {"quarter turn", Vector(), Vector(0, 0, quarter), Vector(1, 1, 1), 5,
         {{395, 250, green}, {395, 230, blue}, {405, 250, red}, {405, 230, white}, {413, 240, black}, {398, 222, blue}}},
        {"scaled 2 x 3", Vector(), Vector(), Vector(2, 3, 1), 5,
         {{380, 225, green}, {420, 225, blue}, {380, 255, red}, {420, 255, white}, {362, 243, red}, {355, 243, black},
          {405, 212, blue}, {405, 207, black}}},
        {"half turn, doubled, moved", Vector(-200, 100, 0), Vector(0, 0, 2 * quarter), Vector(2, 2, 1), 5,
         {{220, 150, green}, {180, 150, blue}, {220, 130, red}, {180, 130, white}, {245, 140, black}}},
        {"top left on the position", Vector(100, 50, 0), Vector(), Vector(1, 1, 1), 7,
         {{510, 195, green}, {530, 195, blue}, {510, 205, red}, {530, 205, white}, {498, 195, black}, {510, 188, black}}},
        {"bottom right on the position, turned", Vector(), Vector(0, 0, quarter), Vector(1, 1, 1), 3,
         {{385, 270, green}, {385, 250, blue}, {395, 270, red}, {395, 250, white}, {402, 260, black}, {390, 238, black}}},
    };
    for (const Case& c : cases) {
        skin->setOrigin(c.anchor);
        Renderable r;
        r.setTransform(skin, &c.position, &c.rotation, &c.scale, nullptr);
        auto frame = drawAlone(g, r);
        for (const Probe& p : c.probes)
            EXPECT_EQ(pixelAt(*frame, p.x, p.y), p.colour) << c.what << " at " << p.x << "," << p.y << std::hex;
    }
    EXPECT_EQ(g->frameGLError, 0);
}

// An odd-sized frame's origin moves half a pixel so that its texels land on whole window pixels:
// each of the 5 x 3 texels draws exactly one pixel.
TEST(TextureDisplay, OddFrameDrawsPixelForPixel) {
    REQUIRE_TEXTURE_DISPLAY();
    Display d;
    QelGraphics* g = d.g();
    theEngine->hq2x = 1;
    qeltest::TempDir dir;
    const auto texel = [](int32_t x, int32_t y) { return rgba(static_cast<uint32_t>(10 + x * 15), static_cast<uint32_t>(10 + y * 30), 99); };
    const std::string image = texturetest::writeTga(dir, "odd.tga", 16, 8, texel);
    qeltest::writeFileBytes(image + ".ini", "[Skin 0]\nleft=8\ntop=4\nwidth=5\nheight=3\n");
    std::unique_ptr<Texture> t(texturetest::diskTexture(image, 0));
    Renderable r;
    r.setTransform(t->skins[0], nullptr, nullptr, nullptr, nullptr);
    auto frame = drawAlone(g, r);
    // The frame spans world x -2 to 3 and y -2 to 1: window columns 398 to 402, rows 239 to 241.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(pixelAt(*frame, 398 + i, 239 + j), texel(8 + i, 4 + j)) << i << "," << j;
    for (const auto& outside : {std::make_pair(397, 240), std::make_pair(403, 240), std::make_pair(400, 238),
                                std::make_pair(400, 242)})
        EXPECT_EQ(pixelAt(*frame, outside.first, outside.second), 0xff000000u) << outside.first << "," << outside.second;
}

// Alpha blends over what is drawn before, texels of alpha 0 leave it alone, and a tint's alpha
// fades an opaque sprite.
TEST(TextureDisplay, AlphaBlendsOverEarlierSprites) {
    REQUIRE_TEXTURE_DISPLAY();
    Display d;
    QelGraphics* g = d.g();
    theEngine->hq2x = 1;
    qeltest::TempDir dir;
    std::unique_ptr<Texture> back(texturetest::diskTexture(
        texturetest::writeTga(dir, "blue.tga", 80, 80, [](int32_t, int32_t) { return rgba(0, 0, 255); }), 0));
    std::unique_ptr<Texture> front(texturetest::diskTexture(
        texturetest::writeTga(dir, "glass.tga", 40, 20,
                              [](int32_t x, int32_t) { return x < 20 ? rgba(255, 0, 0, 128) : rgba(0, 255, 0, 0); }),
        0));
    std::unique_ptr<Texture> white(texturetest::diskTexture(texturetest::writeSolidTga(dir, "white.tga", 20, 20), 0));
    ASSERT_TRUE(front->bHasAlpha);

    Renderable backSprite, frontSprite, fadedSprite;
    backSprite.setTransform(back->skins[0], nullptr, nullptr, nullptr, nullptr);
    frontSprite.setTransform(front->skins[0], nullptr, nullptr, nullptr, nullptr);
    const Vector below(0, -40, 0);
    fadedSprite.setTransform(white->skins[0], &below, nullptr, nullptr, nullptr);
    fadedSprite.color = 0x40ffffffu;   // white, alpha 64

    g->setInitialFrameRenderState();
    backSprite.render();
    frontSprite.render();
    fadedSprite.render();
    bool ok = false;
    auto frame = g->grabFrameBuffer(&ok);
    ASSERT_TRUE(ok);
    struct Probe { const char* what; int x, y; int r, gr, b; };
    const Probe probes[] = {
        {"half red over blue", 390, 240, 128, 0, 127},
        {"clear texel", 410, 240, 0, 0, 255},
        {"blue alone", 400, 220, 0, 0, 255},
        {"quarter white over blue", 400, 275, 64, 64, 255},
        {"quarter white over black", 400, 285, 64, 64, 64},
    };
    for (const Probe& p : probes) {
        const uint32_t got = pixelAt(*frame, p.x, p.y);
        const int channels[3] = {p.r, p.gr, p.b};
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(static_cast<int>((got >> (8 * k)) & 0xff), channels[k], 2) << p.what << std::hex << " " << got;
    }
    EXPECT_EQ(g->frameGLError, 0);
}

TEST(TextureDisplay, ScreenshotIsAJpegOfTheWindow) {
    REQUIRE_TEXTURE_DISPLAY();
    Display d;
    QelGraphics* g = d.g();
    g->setInitialFrameRenderState();   // release mode: black
    const std::string path = d.userFolder() + "KR7Vindledemo shot.jpg";
    g->saveScreenshot(utf8ToWide(path));
    ASSERT_TRUE(qeltest::pathExists(path));
    const std::string bytes = qeltest::readFileBytes(path);
    DecodedImage decoded = JpegDecoder::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(decoded.ok) << wideToUtf8(decoded.error);
    EXPECT_EQ(decoded.width, g->windowWidth);
    EXPECT_EQ(decoded.height, g->windowHeight);
    EXPECT_LT(decoded.pixels[0] & 0xff, 16u);
}

TEST(TextureDisplayDeathTest, CrashWritesTheCrashScreenshot) {
    REQUIRE_TEXTURE_DISPLAY();
    Display d(false);
    EXPECT_QEL_FATAL(
        {
            d.open();
            QEL_ERROR(L"Crash requested.");
        },
        "*** ERROR *** Error: Crash requested.");
    const std::string path = d.userFolder() + "crash.KR7Vindledemo.jpg";
    ASSERT_TRUE(qeltest::pathExists(path));
    const std::string bytes = qeltest::readFileBytes(path);
    DecodedImage decoded = JpegDecoder::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_TRUE(decoded.ok) << wideToUtf8(decoded.error);
    EXPECT_GT(decoded.width, 0);
}

// The program test hands a screenshot the game wrote: it must decode as a JPEG of its window,
// exactly QEL_CHECK_JPEG_SIZE ("<width>x<height>") when that is given.
TEST(ScreenshotFile, DecodesAsJpeg) {
    const char* path = std::getenv("QEL_CHECK_JPEG");
    if (!path) GTEST_SKIP() << "set QEL_CHECK_JPEG to a file";
    const std::string bytes = qeltest::readFileBytes(path);
    DecodedImage decoded = JpegDecoder::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(decoded.ok) << wideToUtf8(decoded.error);
    EXPECT_GE(decoded.width, 320);
    EXPECT_GE(decoded.height, 200);
    if (const char* size = std::getenv("QEL_CHECK_JPEG_SIZE")) {
        int w = 0, h = 0;
        ASSERT_EQ(std::sscanf(size, "%dx%d", &w, &h), 2) << size;
        EXPECT_EQ(decoded.width, w) << path;
        EXPECT_EQ(decoded.height, h) << path;
    }
}

}  // namespace
