// Textures on a real display: images uploaded into OpenGL and drawn through renderables, quads
// and quad groups, read back pixel by pixel (tiled and untiled, opaque and with alpha); purging on
// a lost display and reloading on use; the screenshot and the crash screenshot as JPEG files.
// Needs an X display with OpenGL: tests/program/textures.sh runs these under a private Xvfb.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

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

using qeltest::haveDisplay;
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
    g->setInitialFrameRenderState();
    r.render();
    bool ok = false;
    auto frame = g->grabFrameBuffer(&ok);
    EXPECT_TRUE(ok);
    return frame;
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

// The program test hands a screenshot the game wrote: it must decode as a JPEG of its window.
TEST(ScreenshotFile, DecodesAsJpeg) {
    const char* path = std::getenv("QEL_CHECK_JPEG");
    if (!path) GTEST_SKIP() << "set QEL_CHECK_JPEG to a file";
    const std::string bytes = qeltest::readFileBytes(path);
    DecodedImage decoded = JpegDecoder::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(decoded.ok) << wideToUtf8(decoded.error);
    EXPECT_GE(decoded.width, 320);
    EXPECT_GE(decoded.height, 200);
}

}  // namespace
