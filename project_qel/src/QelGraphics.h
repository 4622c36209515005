// QelGraphics: the graphics device. Owns the SDL window and its OpenGL context, the display's
// settings and video modes, re-creates window and context when the display is lost, starts and
// presents every frame, sets the render states and transforms, takes screenshots, converts
// between window pixels and the logical 800 x 480 screen, and latches a frame's first GL error.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ColorMatrix.h"
#include "IntRect.h"
#include "Matrix.h"
#include "QelBase.h"
#include "QelGL.h"
#include "RuntimeClass.h"
#include "TextUtils.h"
#include "Vector.h"

// Pixels read back from the window: RGBA bytes, width x height, top row first when the read
// succeeded.
struct GrabbedFrame {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
};

class QelGraphics {
    QEL_DECLARE_ROOT_CLASS()
public:
    // Reads the settings, lists the modes, opens window and context.
    QelGraphics();
    virtual ~QelGraphics();
    QelGraphics(const QelGraphics&) = delete;
    QelGraphics& operator=(const QelGraphics&) = delete;

    virtual void onQELmodeChange(int32_t oldMode, int32_t newMode);

    // Presentation.
    bool restorePresentation(bool notify);
    void changePresentationParameters(int32_t width, int32_t height, bool fullScreen, bool allowLetterbox,
                                      bool bilinearFilter, bool useVSync);
    void saveSettings();
    void releaseDevice();
    void setInitialFrameRenderState();
    void present();

    // The engine's device while it has an OpenGL context, else null: GL is touched only then.
    static QelGraphics* live();

    // Screenshots. The path's ".tga" or ".jpg" (anywhere in it) picks the writer.
    void saveScreenshot(const UString& path);
    std::unique_ptr<GrabbedFrame> grabFrameBuffer(bool* ok);

    // Logical screen and window pixels.
    Vector getDrawableScale() const;
    Vector getWindowScale() const;
    void viewport2screen(float x, float y, float& screenX, float& screenY) const;
    void screen2viewport(float x, float y, float& viewportX, float& viewportY) const;

    // Video modes and viewport choice.
    void addSortedVideoMode(int32_t width, int32_t height);
    void calcClosestMatchParameters(bool fullScreen, int32_t width, int32_t height);

    // Render states, blending and transforms.
    void setGlobalRenderState();
    void clearDevice(uint32_t color);
    void useAlphaBlend(bool blend);
    void setTextureRenderState();
    void resetWorldTransform();
    void setWorldTransform(const Matrix* m);
    void setViewTransform(const Matrix* m);
    void getViewTransform(Matrix* out);

    // After a GL call: latches the first error of the frame and logs the error report under
    // the calling function's name. Never fatal.
    void checkGL(const wchar_t* statement, const char* function, const char* file, int line);

    float pixelScaleX = 1.0f;
    float pixelScaleY = 1.0f;
    float pixelScale = 1.0f;
    bool bFullScreen = true;
    bool bBilinearFilter = true;
    bool bUseVSync = false;          // stored and saved; pacing is the frame timer's
    bool bEnableFontCache = true;
    bool bUseHardwareTL = true;
    bool bSimulate256x256TextureHW = true;
    int32_t screenWidth = 800;
    int32_t screenHeight = 480;
    int32_t videoModeWidth = -1;     // negative: the desktop size
    int32_t videoModeHeight = -1;
    // The mode the settings gave at start: while it stays, saveSettings leaves a setting's text
    // that could not be used as the player wrote it.
    int32_t startModeWidth = -1;
    int32_t startModeHeight = -1;
    // The smallest sizes the settings take: a window keeps the screen's 5:3 shape from the width
    // alone, so this width opens 400 x 240; no smaller full-screen mode is offered.
    static constexpr int32_t kMinModeWidth = 400;
    static constexpr int32_t kMinModeHeight = 240;
    static constexpr int32_t kMaxModeSize = 16384;
    int32_t viewportWidth = 0;
    int32_t viewportHeight = 0;
    float fovAspect = 0.6f;
    float viewportAspect = 0.0f;
    bool bHighDetail = false;
    QelBase videoModes;              // VideoMode children, ascending
    IntRect viewport;
    int32_t frameGLError = 0;
    bool bAllowLetterbox = true;
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    int32_t desktopWidth = 0;
    int32_t desktopHeight = 0;
    SDL_Window* windowHandle = nullptr;
    SDL_GLContext glContext = nullptr;

    // The OpenGL entry points of the current context; empty while there is none.
    QelGL gl;

private:
    void readSettings();
    void destroyWindow();
};

// Checks the GL call just made on the engine's device.
#define QEL_GL_CHECK(device, statement) (device)->checkGL(L"" statement, __func__, __FILE__, __LINE__)

// Free drawing helper: the point moved into the rectangle (x0 left, y0 top, x1 right, y1 bottom,
// top the larger y); with an inverted rectangle the second bound wins.
void clampToRect(const float rect[4], float x, float y, float& outX, float& outY);
// Untextured rectangles in the current projection, for the debug views: an outline and a fill
// (top the larger y). Nothing without a graphics device.
void drawRect(float left, float top, float right, float bottom, UColor colour);
void fillRect(float left, float top, float right, float bottom, UColor colour);
