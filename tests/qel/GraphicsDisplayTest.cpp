// QelGraphics on a real display: window and context, the presentation path read back with
// glReadPixels, the letterboxed viewport, render states, the GL error latch, restarts and the
// error manager's window steps. Needs an X display with OpenGL: tests/program/graphics_device.sh
// runs these under a private Xvfb; elsewhere (the dummy video driver) they skip.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <cmath>
#include <memory>
#include <string>

#include "Camera.h"
#include "ErrorManager.h"
#include "Logger.h"
#include "MemoryIniFile.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelMath.h"
#include "TestSupport.h"
#include "VideoMode.h"
#include "WindowedEngine.h"

namespace {

#define REQUIRE_DISPLAY() REQUIRE_DISPLAY_FROM("tests/program/graphics_device.sh")

using qeltest::pixelAt;

// Counts the presentation notifications it hears.
class PresentationListener : public QelBase {
public:
    void onPresentationChange() override { ++count; }
    int count = 0;
};

// A bare engine with SDL video started and, on request, the device built after the user
// configuration's "QelGraphics" section was given the "key=value" lines.
class TestDisplay {
public:
    // Death tests start video in the child only (startVideo false), so that the forked child
    // shares no display connection with the parent.
    explicit TestDisplay(const std::string& graphicsSection = "", bool startVideo = true) {
        engine = std::make_unique<qeltest::BareEngine>();
        for (const UString& line : splitString(utf8ToWide(graphicsSection), L'\n')) {
            const size_t eq = line.find(L'=');
            if (eq != UString::npos) theEngine->userConfig->setString(L"QelGraphics", line.substr(0, eq), line.substr(eq + 1));
        }
        if (startVideo) startSDLVideo();
    }
    ~TestDisplay() {
        closeDevice();
        engine->shutDown();
        SDL_Quit();   // all of SDL, its session-bus connection included
    }
    static void startSDLVideo() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) ADD_FAILURE() << SDL_GetError();
    }
    QelGraphics* open() {
        theEngine->graphics = new QelGraphics();
        return theEngine->graphics;
    }
    void closeDevice() {
        if (theEngine && theEngine->graphics) {
            delete theEngine->graphics;
            theEngine->graphics = nullptr;
        }
    }
    std::string userFolder() const { return engine->home().userFolder(); }
    std::string log() {
        if (theEngine && theEngine->logger && theEngine->logger->stream) theEngine->logger->stream->flush();
        return qeltest::readFileBytes(wideToUtf8(Logger::getLogPath()));
    }

    std::unique_ptr<qeltest::BareEngine> engine;
};

// A quad over the whole logical screen at z = 0, untextured (opaque unless alpha says otherwise).
void drawScreenQuad(QelGraphics* g, uint8_t r, uint8_t gr, uint8_t b, uint8_t alpha = 255) {
    g->gl.Disable(GL_TEXTURE_2D);
    g->resetWorldTransform();
    g->gl.Color4ub(r, gr, b, alpha);
    g->gl.Begin(GL_QUADS);
    g->gl.Vertex3f(-400, -240, 0);
    g->gl.Vertex3f(400, -240, 0);
    g->gl.Vertex3f(400, 240, 0);
    g->gl.Vertex3f(-400, 240, 0);
    g->gl.End();
    g->gl.Enable(GL_TEXTURE_2D);
}

// Reads the window's pixels back from the X server (libX11 is the one SDL already loaded) and
// counts those whose colour differs from rgb (0xRRGGBB).
bool countWindowPixelsNotOf(SDL_Window* window, uint32_t rgb, int& wrong, uint32_t& first) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    if (!x11) return false;
    auto xSync = reinterpret_cast<int (*)(::Display*, Bool)>(dlsym(x11, "XSync"));
    auto xGetImage = reinterpret_cast<XImage* (*)(::Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int)>(
        dlsym(x11, "XGetImage"));
    bool ok = false;
    if (xSync && xGetImage) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        xSync(info.info.x11.display, False);
        if (XImage* image = xGetImage(info.info.x11.display, info.info.x11.window, 0, 0, w, h, AllPlanes, ZPixmap)) {
            wrong = 0;
            first = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xffffffu;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if ((static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xffffffu) != rgb) ++wrong;
            XDestroyImage(image);
            ok = true;
        }
    }
    dlclose(x11);
    return ok;
}

}  // namespace

// A size the player wrote that no window can have (0 used to open a window of 1 x 1 pixels)
// reads as the desktop size, is logged, and stays in the file as he wrote it.
TEST(GraphicsDisplay, VideoModeSizesNoWindowCanHaveOpenTheDesktopSizedWindow) {
    REQUIRE_DISPLAY();
    const std::string longNumber(70000, '9');
    const std::string edges[] = {"-1", "0", "99999999999999999999", "", "text", longNumber, "100"};
    int desktopWindowWidth = 0, desktopWindowHeight = 0;
    for (const std::string& edge : edges) {
        TestDisplay d("bFullScreen=No\nvideoModeWidth=" + edge + "\nvideoModeHeight=" + edge + "\n");
        QelGraphics* g = d.open();
        int w = 0, h = 0;
        SDL_GetWindowSize(g->windowHandle, &w, &h);
        if (edge == "-1") {
            desktopWindowWidth = w;
            desktopWindowHeight = h;
            EXPECT_GE(w, 800);
        }
        EXPECT_EQ(w, desktopWindowWidth) << edge.substr(0, 24);
        EXPECT_EQ(h, desktopWindowHeight) << edge.substr(0, 24);
        const std::string logged = "readSetting(): [QelGraphics] videoModeWidth=\"" + edge.substr(0, 40);
        EXPECT_EQ(d.log().find(logged) != std::string::npos, edge != "-1") << edge.substr(0, 24);
        // -1 is a size the game uses: the desktop's, which it writes back as such.
        g->saveSettings();
        const bool bUsable = edge == "-1";
        EXPECT_EQ(theEngine->userConfig->getString(L"QelGraphics", L"videoModeWidth"),
                  bUsable ? UString(L"1024") : utf8ToWide(edge))
            << edge.substr(0, 24);
        EXPECT_EQ(theEngine->userConfig->getString(L"QelGraphics", L"videoModeHeight"),
                  bUsable ? UString(L"768") : utf8ToWide(edge))
            << edge.substr(0, 24);
    }
    // A mode the player then picks in the options replaces the text.
    TestDisplay d("bFullScreen=No\nvideoModeWidth=text\nvideoModeHeight=text\n");
    QelGraphics* g = d.open();
    g->changePresentationParameters(640, 384, false, true, true, false);
    g->saveSettings();
    EXPECT_EQ(theEngine->userConfig->getString(L"QelGraphics", L"videoModeWidth"), L"640");
    EXPECT_EQ(theEngine->userConfig->getString(L"QelGraphics", L"videoModeHeight"), L"384");
}

// The smallest window the settings open is 320 x 240 or more: a width below the range's low end
// reads as the desktop size, as any size out of range does.
TEST(GraphicsDisplay, TheSmallestWindowTheSettingsOpenIsAtLeast320By240) {
    REQUIRE_DISPLAY();
    struct Case { const char* width; const char* height; int32_t windowW, windowH; };   // 0: the desktop-sized window
    const Case cases[] = {
        {"-1", "-1", 0, 0},
        {"400", "240", 400, 240},
        {"400", "239", 400, 240},   // a window's height follows its width
        {"399", "240", 0, 0},
        {"320", "240", 0, 0},
    };
    int desktopW = 0, desktopH = 0;
    for (const Case& c : cases) {
        const std::string name = std::string(c.width) + " x " + c.height;
        TestDisplay d(std::string("bFullScreen=No\nvideoModeWidth=") + c.width + "\nvideoModeHeight=" + c.height + "\n");
        QelGraphics* g = d.open();
        int w = 0, h = 0;
        SDL_GetWindowSize(g->windowHandle, &w, &h);
        if (desktopW == 0) {
            desktopW = w;
            desktopH = h;
        }
        EXPECT_EQ(w, c.windowW ? c.windowW : desktopW) << name;
        EXPECT_EQ(h, c.windowH ? c.windowH : desktopH) << name;
        EXPECT_GE(w, 320) << name;
        EXPECT_GE(h, 240) << name;
    }
}

// Every full-screen mode the video options offer, a developer's extra small ones included, is a
// size the settings take back: the smallest, picked and saved, is the mode of the next start.
TEST(GraphicsDisplay, TheSmallestModeOfferedIsTheModeOfTheNextStart) {
    REQUIRE_DISPLAY();
    VideoMode::Size smallest{0, 0};
    {
        TestDisplay d("bFullScreen=No\n");
        theEngine->bReleaseMode = false;   // a developer's start lists its extra small modes too
        QelGraphics* g = d.open();
        const std::vector<VideoMode::Size> sizes = VideoMode::sizesOf(g->videoModes);
        ASSERT_FALSE(sizes.empty());
        smallest = sizes.front();
    }
    const std::string mode = "videoModeWidth=" + std::to_string(smallest.width) +
                             "\nvideoModeHeight=" + std::to_string(smallest.height) + "\n";
    for (int start = 0; start < 2; ++start) {   // picked, then read back as the next start's setting
        TestDisplay d("bFullScreen=Yes\n" + mode);
        theEngine->bReleaseMode = false;
        QelGraphics* g = d.open();
        EXPECT_EQ(g->videoModeWidth, smallest.width) << "start " << start;
        EXPECT_EQ(g->videoModeHeight, smallest.height) << "start " << start;
        g->saveSettings();
        EXPECT_EQ(theEngine->userConfig->getString(L"QelGraphics", L"videoModeWidth"), utf8ToWide(std::to_string(smallest.width)));
        EXPECT_EQ(d.log().find("is outside"), std::string::npos) << d.log();
    }
}

TEST(GraphicsDisplay, FirstStartWritesDefaultsAndLetterboxesTheDesktopMode) {
    REQUIRE_DISPLAY();
    TestDisplay d;
    QelGraphics* g = d.open();
    MemoryIniFile* ini = theEngine->userConfig;
    struct Key { const wchar_t* key; const wchar_t* value; };
    const Key keys[] = {{L"videoModeWidth", L"-1"}, {L"videoModeHeight", L"-1"}, {L"bFullScreen", L"Yes"},
                        {L"bBilinearFilter", L"Yes"}, {L"bUseHardwareTL", L"Yes"}, {L"bUseVSync", L"No"},
                        {L"bEnableFontCache", L"Yes"}, {L"bSimulate256x256TextureHW", L"Yes"}, {L"bAllowLetterbox", L"Yes"}};
    for (const Key& k : keys) {
        ASSERT_TRUE(ini->hasKey(L"QelGraphics", k.key)) << wideToUtf8(k.key);
        EXPECT_EQ(ini->getString(L"QelGraphics", k.key), k.value) << wideToUtf8(k.key);
    }
    // The private Xvfb screen is 1024 x 768: full screen at the desktop size, letterboxed.
    EXPECT_EQ(g->desktopWidth, 1024);
    EXPECT_EQ(g->desktopHeight, 768);
    EXPECT_TRUE(g->bFullScreen);
    EXPECT_EQ(g->videoModeWidth, 1024);
    EXPECT_EQ(g->windowWidth, 1024);
    EXPECT_EQ(g->windowHeight, 768);
    EXPECT_EQ(g->viewport, IntRect(0, 77, 691, 1024));
    EXPECT_FLOAT_EQ(g->pixelScale, 1.0f);
    EXPECT_FLOAT_EQ(g->pixelScaleX, 0.78125f);
    ASSERT_NE(g->windowHandle, nullptr);
    ASSERT_NE(g->glContext, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(g->windowHandle, &w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);   // the frame timer paces, not the display

    // The logical screen fills the viewport exactly; the bars keep the clear colour.
    g->setInitialFrameRenderState();
    drawScreenQuad(g, 255, 255, 255);
    bool ok = false;
    std::unique_ptr<GrabbedFrame> frame = g->grabFrameBuffer(&ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(frame->width, 1024);
    ASSERT_EQ(frame->height, 768);
    struct Probe { int x, y; uint32_t color; };
    const Probe probes[] = {{512, 76, 0xff000000u}, {512, 77, 0xffffffffu}, {512, 690, 0xffffffffu},
                            {512, 691, 0xff000000u}, {0, 384, 0xffffffffu},   {1023, 384, 0xffffffffu},
                            {0, 0, 0xff000000u},     {1023, 767, 0xff000000u}};
    for (const Probe& p : probes) EXPECT_EQ(pixelAt(*frame, p.x, p.y), p.color) << p.x << "," << p.y;
    g->present();
    EXPECT_EQ(g->frameGLError, 0);

    // Window pixels and screen units.
    float sx, sy;
    g->viewport2screen(0, 77, sx, sy);
    EXPECT_FLOAT_EQ(sx, 0);
    EXPECT_FLOAT_EQ(sy, 480);
    g->viewport2screen(-50, 691, sx, sy);
    EXPECT_FLOAT_EQ(sx, 0);
    EXPECT_FLOAT_EQ(sy, 0);
    g->screen2viewport(800, 0, sx, sy);
    EXPECT_FLOAT_EQ(sx, 1024);
    EXPECT_FLOAT_EQ(sy, 691);
    EXPECT_FLOAT_EQ(g->getDrawableScale().x, 1.28f);
    EXPECT_FLOAT_EQ(g->getWindowScale().y, 480.0f / 614.0f);

    const std::string log = d.log();
    for (const char* line : {"QelGraphics(): Starting...", "QelGraphics(): Desktop resolution is 1024x768",
                             "QelGraphics(): Available fullscreen resolutions:", "QelGraphics(): \tFound: 1024x768 ",
                             "QelGraphics(): Sorted adapter modes:", "QelGraphics():  1024x768 (4:3)",
                             "restorePresentation(): SDL_GetWindowSize = 1024x768", "restorePresentation(): Notifying ",
                             "QelGraphics(): OpenGL GL_RENDERER: ", "QelGraphics(): Started."})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST(GraphicsDisplay, WindowedFromConfigClearsAndPresents) {
    REQUIRE_DISPLAY();
    TestDisplay d("bFullScreen=No\n");
    QelGraphics* g = d.open();
    for (const wchar_t* key : {L"videoModeWidth", L"videoModeHeight", L"bBilinearFilter", L"bUseHardwareTL", L"bUseVSync",
                               L"bEnableFontCache", L"bSimulate256x256TextureHW", L"bAllowLetterbox"})
        EXPECT_TRUE(theEngine->userConfig->hasKey(L"QelGraphics", key)) << wideToUtf8(key);
    EXPECT_FALSE(g->bFullScreen);
    // 1024 wide does not fit the 1004 pixels a window may take on a 1024 x 768 desktop.
    EXPECT_EQ(g->windowWidth, 1004);
    EXPECT_EQ(g->windowHeight, 602);
    EXPECT_EQ(g->viewport, IntRect(0, 0, 602, 1004));

    // What is presented reaches the window once the server has mapped it.
    bool exposed = false;
    for (int i = 0; i < 200 && !exposed; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) exposed = true;
        if (!exposed) SDL_Delay(10);
    }
    EXPECT_TRUE(exposed);

    // What the X server shows in the window after each present: clear colours with the alpha
    // byte ignored.
    struct Case { uint32_t color; uint32_t rgb; };
    const Case cases[] = {{0xff00ff00u, 0x00ff00u}, {0x00ff0000u, 0x0000ffu}, {0xff0000ffu, 0xff0000u}, {0x80123456u, 0x563412u}};
    for (const Case& c : cases) {
        g->clearDevice(c.color);
        g->present();
        int wrong = 0;
        uint32_t first = 0;
        ASSERT_TRUE(countWindowPixelsNotOf(g->windowHandle, c.rgb, wrong, first));
        EXPECT_EQ(wrong, 0) << std::hex << c.color << " shows " << first;
    }
    EXPECT_EQ(g->frameGLError, 0);
}

TEST(GraphicsDisplay, RenderStateAndTransforms) {
    REQUIRE_DISPLAY();
    TestDisplay d("bFullScreen=No\nvideoModeWidth=800\nvideoModeHeight=480\n");
    QelGraphics* g = d.open();
    auto enabled = [&](GLenum cap) { return g->gl.IsEnabled(cap) == GL_TRUE; };
    auto integer = [&](GLenum name) { GLint v = 0; g->gl.GetIntegerv(name, &v); return v; };
    EXPECT_TRUE(enabled(GL_BLEND));
    EXPECT_TRUE(enabled(GL_ALPHA_TEST));
    EXPECT_TRUE(enabled(GL_TEXTURE_2D));
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(integer(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(integer(GL_ALPHA_TEST_FUNC), GL_NOTEQUAL);
    EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), 1);
    EXPECT_EQ(integer(GL_MATRIX_MODE), GL_MODELVIEW);
    g->useAlphaBlend(false);
    EXPECT_FALSE(enabled(GL_BLEND));
    EXPECT_FALSE(enabled(GL_ALPHA_TEST));
    g->useAlphaBlend(true);
    EXPECT_TRUE(enabled(GL_BLEND));
    EXPECT_TRUE(enabled(GL_ALPHA_TEST));

    // The projection puts the logical screen's corners on the viewport's, x right and y up.
    Matrix projection;
    g->getViewTransform(&projection);
    struct Corner { Vector world; float ndcX, ndcY; };
    const Corner corners[] = {{Vector(-400, -240, 0), -1, -1}, {Vector(400, 240, 0), 1, 1}, {Vector(400, -240, 0), 1, -1}};
    for (const Corner& c : corners) {
        const Vector clip = transformPoint(c.world, projection);
        const float wClip = projection.m[3] * c.world.x + projection.m[7] * c.world.y + projection.m[11] * c.world.z + projection.m[15];
        EXPECT_NEAR(clip.x / wClip, c.ndcX, 1e-5) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(clip.y / wClip, c.ndcY, 1e-5) << c.world.x << "," << c.world.y;
    }
    // A default camera sets the same projection; a saved projection comes back unchanged.
    {
        Camera cam;
        cam.render();
        Matrix camProjection;
        g->getViewTransform(&camProjection);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(camProjection.m[i], projection.m[i], 1e-6) << i;
        cam.roll = QEL_PI_2;
        cam.render();
        Matrix rolled;
        g->getViewTransform(&rolled);
        // A quarter turn: the top of the screen comes to a side, 0.6 of the way out.
        const Vector top = transformPoint(Vector(0, 240, 0), rolled);
        EXPECT_NEAR(std::fabs(top.x), 240.0f, 0.01f);
        EXPECT_NEAR(top.y, 0.0f, 0.01f);
    }
    g->setViewTransform(&projection);
    Matrix again;
    g->getViewTransform(&again);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(again.m[i], projection.m[i]) << i;
    EXPECT_EQ(integer(GL_MATRIX_MODE), GL_MODELVIEW);

    Matrix world;
    world.m[12] = 5;
    g->setWorldTransform(&world);
    Matrix read;
    g->gl.GetFloatv(GL_MODELVIEW_MATRIX, read.m);
    EXPECT_EQ(read.m[12], 5);
    g->resetWorldTransform();
    g->gl.GetFloatv(GL_MODELVIEW_MATRIX, read.m);
    EXPECT_EQ(read.m[12], 0);

    // A texel of alpha 0 never reaches the picture in blended mode.
    g->clearDevice(0xff000000u);
    g->setInitialFrameRenderState();
    drawScreenQuad(g, 255, 255, 255, 0);
    bool ok = false;
    std::unique_ptr<GrabbedFrame> frame = g->grabFrameBuffer(&ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(pixelAt(*frame, 400, 240), 0xff000000u);
    EXPECT_EQ(g->frameGLError, 0);
}

TEST(GraphicsDisplay, GLErrorsAreLatchedAndLoggedNeverFatal) {
    REQUIRE_DISPLAY();
    TestDisplay d("bFullScreen=No\nvideoModeWidth=640\n");
    QelGraphics* g = d.open();
    ASSERT_EQ(g->frameGLError, 0);
    g->gl.Enable(0x1234);
    QEL_GL_CHECK(g, "glEnable(0x1234)");
    EXPECT_EQ(g->frameGLError, GL_INVALID_ENUM);
    g->gl.Viewport(0, 0, -1, -1);
    QEL_GL_CHECK(g, "glViewport(0,0,-1,-1)");
    EXPECT_EQ(g->frameGLError, GL_INVALID_ENUM);   // the first error of the frame stays
    g->frameGLError = 0;
    g->setInitialFrameRenderState();
    EXPECT_EQ(g->frameGLError, 0);
    const std::string log = d.log();
    EXPECT_NE(log.find("OpenGL error: GL_INVALID_ENUM\n Statement: glEnable(0x1234)\n Function: "
                       "TestBody()"), std::string::npos) << log;
    EXPECT_NE(log.find("OpenGL error: GL_INVALID_VALUE\n Statement: glViewport(0,0,-1,-1)"), std::string::npos);
}

TEST(GraphicsDisplay, SettingsChangesRestartOnlyWhenThePresentationChanges) {
    REQUIRE_DISPLAY();
    TestDisplay d("bFullScreen=No\nvideoModeWidth=800\nvideoModeHeight=480\n");
    QelGraphics* g = d.open();
    PresentationListener listener;
    GLuint texture = 0;
    g->gl.GenTextures(1, &texture);
    g->gl.BindTexture(GL_TEXTURE_2D, texture);
    g->setTextureRenderState();
    auto magFilter = [&] { GLint v = 0; g->gl.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &v); return v; };
    EXPECT_EQ(magFilter(), GL_LINEAR);

    // Filter and vsync only: applied to the bound texture at once, no restart.
    SDL_Window* window = g->windowHandle;
    g->changePresentationParameters(-1, -1, false, true, false, true);
    EXPECT_FALSE(theEngine->bRestartPresentation);
    EXPECT_EQ(magFilter(), GL_NEAREST);
    EXPECT_TRUE(g->bUseVSync);
    EXPECT_FALSE(g->bBilinearFilter);
    EXPECT_EQ(g->windowHandle, window);
    EXPECT_EQ(listener.count, 0);

    // The letterbox setting changes the presentation: the engine is asked for a new window.
    g->changePresentationParameters(-1, -1, false, false, false, true);
    EXPECT_TRUE(theEngine->bRestartPresentation);
    EXPECT_NE(d.log().find("changePresentationParameters(): Restarting to apply configuration."), std::string::npos);
    EXPECT_TRUE(g->restorePresentation(true));
    EXPECT_EQ(listener.count, 1);
    EXPECT_NE(g->glContext, nullptr);
    EXPECT_TRUE(g->gl.IsEnabled(GL_BLEND));   // the new context has the global state again

    // A new size is kept for the next window; saveSettings writes the six settings.
    g->changePresentationParameters(640, 384, false, false, true, false);
    g->restorePresentation(true);
    EXPECT_EQ(g->windowWidth, 640);
    EXPECT_EQ(g->windowHeight, 384);
    EXPECT_FLOAT_EQ(g->pixelScale, 0.5f);
    EXPECT_FLOAT_EQ(g->pixelScaleX, 0.625f);
    g->saveSettings();
    MemoryIniFile* ini = theEngine->userConfig;
    EXPECT_EQ(ini->getInt(L"QelGraphics", L"videoModeWidth"), 640);
    EXPECT_EQ(ini->getInt(L"QelGraphics", L"videoModeHeight"), 384);
    EXPECT_FALSE(ini->getBool(L"QelGraphics", L"bFullScreen"));
    EXPECT_TRUE(ini->getBool(L"QelGraphics", L"bBilinearFilter"));
    EXPECT_FALSE(ini->getBool(L"QelGraphics", L"bUseVSync"));
    EXPECT_FALSE(ini->getBool(L"QelGraphics", L"bAllowLetterbox"));

    g->releaseDevice();
    EXPECT_EQ(g->windowHandle, nullptr);
    EXPECT_EQ(g->glContext, nullptr);
    g->present();   // nothing to present, nothing breaks
    g->setInitialFrameRenderState();
}

TEST(GraphicsDisplay, LeavingFullScreenOnDeletion) {
    REQUIRE_DISPLAY();
    TestDisplay d;
    QelGraphics* g = d.open();
    ASSERT_TRUE(g->bFullScreen);
    PresentationListener listener;
    d.closeDevice();
    EXPECT_EQ(listener.count, 1);   // heard the windowed restore before the window went
    EXPECT_NE(d.log().find("calcClosestMatchParameters(): Requested mode 1024x768 windowed."), std::string::npos);
}

// The death tests fork before any window exists: run them in a process of their own.
TEST(GraphicsDisplayDeathTest, FailingContextCreationIsFatalWithSDLsMessage) {
    REQUIRE_DISPLAY();
    TestDisplay d("bFullScreen=No\nvideoModeWidth=640\n", false);
    EXPECT_QEL_FATAL(
        {
            TestDisplay::startSDLVideo();
            // No driver offers this context version.
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 99);
            d.open();
        },
        "Statement: glContext!=NULL\n Function: restorePresentation()\n File: QelGraphics.cpp");
}

TEST(GraphicsDisplayDeathTest, FatalErrorLeavesFullScreenAndReleasesTheWindow) {
    REQUIRE_DISPLAY();
    TestDisplay d("", false);
    EXPECT_QEL_FATAL(
        {
            TestDisplay::startSDLVideo();
            d.open();
            QEL_ERROR(L"Crash requested.");
        },
        "*** ERROR *** Error: Crash requested.");
    const std::string crash = qeltest::readFileBytes(d.userFolder() + "crash.KR7Vindledemo.log");
    const size_t error = crash.find("error(): Error: Crash requested.");
    ASSERT_NE(error, std::string::npos) << crash;
    const size_t windowed = crash.find("calcClosestMatchParameters(): Requested mode 1024x768 windowed.", error);
    const size_t exitLine = crash.find("error(): Forced exit.", error);
    EXPECT_NE(windowed, std::string::npos) << crash;
    EXPECT_NE(exitLine, std::string::npos) << crash;
    // The crash screenshot.
    EXPECT_TRUE(qeltest::pathExists(d.userFolder() + "crash.KR7Vindledemo.jpg"));
    EXPECT_LT(windowed, exitLine);
}
