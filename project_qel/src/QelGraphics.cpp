// QelGraphics: window and context, presentation and its restoration, the render states, the
// screenshots and the conversions between window pixels and the logical screen.
#include "QelGraphics.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ErrorManager.h"
#include "Folders.h"
#include "JpegEncoder.h"
#include "Logger.h"
#include "MemoryIniFile.h"
#include "QelMath.h"
#include "Qel.h"
#include "VertexBuffer.h"
#include "VideoMode.h"
#include "VideoModeChoice.h"

QEL_IMPLEMENT_NAMED_CLASS(QelGraphics, 0xa71b5113, nullptr, nullptr)

namespace {

const wchar_t* const kGraphicsSection = L"QelGraphics";

UString glText(const QelGL& gl, GLenum name) {
    // A missing GetString entry and a null result both become "(null)", so logging works before a
    // context exists.
    const GLubyte* s = gl.GetString ? gl.GetString(name) : nullptr;
    return s ? utf8ToWide(reinterpret_cast<const char*>(s)) : UString(L"(null)");
}

}  // namespace

// Callers get null while the engine, its device or its GL table is missing. This includes the time
// between destroyWindow and the next successful load.
QelGraphics* QelGraphics::live() {
    QelGraphics* g = theEngine ? theEngine->graphics : nullptr;
    return g && g->gl.isLoaded() ? g : nullptr;
}

QelGraphics::QelGraphics() {
    QEL_LOG(L"Starting...");
    // 800 by 480 is the logical screen the game draws in, whatever the window size. fovAspect
    // becomes 480/800 = 0.6.
    screenWidth = 800;
    screenHeight = 480;
    readSettings();
    fovAspect = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);

    SDL_DisplayMode sdl_dm;
    QEL_SDL_ASSERT(SDL_GetDesktopDisplayMode(0,&sdl_dm)==0);
    desktopWidth = sdl_dm.w;
    desktopHeight = sdl_dm.h;
    QEL_LOG(L"Desktop resolution is %dx%d", desktopWidth, desktopHeight);
    // A mode of -1 from the settings means the desktop size.
    if (videoModeWidth < 0) videoModeWidth = desktopWidth;
    if (videoModeHeight < 0) videoModeHeight = desktopHeight;

    QEL_LOG(L"Available fullscreen resolutions:");
    const int display_mode_count = SDL_GetNumDisplayModes(0);
    // Zero or an error when the display lists no mode: the choice falls back to the desktop size.
    for (int i = 0; i < display_mode_count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        const char* formatName = SDL_GetPixelFormatName(mode.format);
        // Bits 8 to 15 of an SDL pixel format hold the bits per pixel.
        QEL_LOG(L"\tFound: %dx%d %dbpp %s", mode.w, mode.h, static_cast<int>((mode.format >> 8) & 0xff),
                utf8ToWide(formatName ? formatName : "").c_str());
        addSortedVideoMode(mode.w, mode.h);
    }
    // Development builds also offer small windowed sizes; each still goes through the minimum-size
    // check.
    if (theEngine && !theEngine->bReleaseMode) {
        addSortedVideoMode(kMinModeWidth, kMinModeHeight);   // the smallest window the settings take
        addSortedVideoMode(480, 360);
    }
    QEL_LOG(L"Sorted adapter modes:");
    for (BasicLink* link = videoModes.firstChild; link; link = link->next)
        if (link->isActive()) QEL_LOG(L" %s", static_cast<VideoMode*>(link)->describe().c_str());

    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    restorePresentation(true);
    // The mode is recorded after the closest match has adjusted it. saveSettings compares against
    // this to tell whether the player changed the mode.
    startModeWidth = videoModeWidth;
    startModeHeight = videoModeHeight;

    QEL_LOG(L"OpenGL GL_VENDOR: %s", glText(gl, GL_VENDOR).c_str());
    QEL_LOG(L"OpenGL GL_RENDERER: %s", glText(gl, GL_RENDERER).c_str());
    QEL_LOG(L"OpenGL GL_VERSION: %s", glText(gl, GL_VERSION).c_str());
    QEL_LOG(L"OpenGL GL_EXTENSIONS: %s", glText(gl, GL_EXTENSIONS).c_str());
    QEL_LOG(L"Started.");
}

QelGraphics::~QelGraphics() {
    // The window is recreated as a windowed one first, so the desktop mode comes back before the
    // window is destroyed.
    if (bFullScreen && windowHandle) {
        // Give the desktop its mode back before the window goes.
        bFullScreen = false;
        restorePresentation(true);
    }
    destroyWindow();
    // The video mode list is owned here and freed with the device.
    videoModes.destroyAllChildren();
}

void QelGraphics::readSettings() {
    // Without a user configuration, the defaults from the declarations are kept.
    MemoryIniFile* ini = theEngine ? theEngine->userConfig : nullptr;
    if (!ini) return;   // the defaults of the declarations stand
    // -1, the default, is the desktop size; below the smallest size a window shows too little.
    videoModeWidth = ini->getOrAddInt(kGraphicsSection, L"videoModeWidth", -1, kMinModeWidth, kMaxModeSize);
    videoModeHeight = ini->getOrAddInt(kGraphicsSection, L"videoModeHeight", -1, kMinModeHeight, kMaxModeSize);
    // The boolean settings take their defaults from these calls; a missing key is added with that
    // default.
    bFullScreen = ini->getOrAddBool(kGraphicsSection, L"bFullScreen", true);
    bBilinearFilter = ini->getOrAddBool(kGraphicsSection, L"bBilinearFilter", true);
    bUseHardwareTL = ini->getOrAddBool(kGraphicsSection, L"bUseHardwareTL", true);
    bUseVSync = ini->getOrAddBool(kGraphicsSection, L"bUseVSync", false);
    bEnableFontCache = ini->getOrAddBool(kGraphicsSection, L"bEnableFontCache", true);
    bSimulate256x256TextureHW = ini->getOrAddBool(kGraphicsSection, L"bSimulate256x256TextureHW", true);
    bAllowLetterbox = ini->getOrAddBool(kGraphicsSection, L"bAllowLetterbox", true);
}

void QelGraphics::saveSettings() {
    MemoryIniFile* ini = theEngine ? theEngine->userConfig : nullptr;
    if (!ini) return;
    // A text the game could not use stays while the mode is the one it gave (the desktop's);
    // a mode the game changed is written as it is.
    const bool bModeAsStarted = videoModeWidth == startModeWidth && videoModeHeight == startModeHeight;
    // Example: the file held unusable text and the desktop mode was chosen from it. If the mode is
    // unchanged, that text is kept; if the player picked another mode, the numbers are written.
    if (!bModeAsStarted || !ini->keepsUnusableText(kGraphicsSection, L"videoModeWidth"))
        ini->setInt(kGraphicsSection, L"videoModeWidth", videoModeWidth);
    if (!bModeAsStarted || !ini->keepsUnusableText(kGraphicsSection, L"videoModeHeight"))
        ini->setInt(kGraphicsSection, L"videoModeHeight", videoModeHeight);
    // Only these flags are written back; the others keep whatever text the file has.
    ini->setBool(kGraphicsSection, L"bFullScreen", bFullScreen);
    ini->setBool(kGraphicsSection, L"bBilinearFilter", bBilinearFilter);
    ini->setBool(kGraphicsSection, L"bUseVSync", bUseVSync);
    ini->setBool(kGraphicsSection, L"bAllowLetterbox", bAllowLetterbox);
}

void QelGraphics::onQELmodeChange(int32_t, int32_t) {}

void QelGraphics::destroyWindow() {
    // The context is deleted before the window it was made for.
    if (glContext) {
        SDL_GL_DeleteContext(glContext);
        glContext = nullptr;
    }
    if (windowHandle) {
        SDL_DestroyWindow(windowHandle);
        windowHandle = nullptr;
    }
    // With the table cleared, every GL wrapper below returns early until the next load.
    gl.clear();
}

void QelGraphics::releaseDevice() { destroyWindow(); }

// Rebuilds the window and context from scratch. The mode may be changed by the closest match
// before the window is created, and any failure ends in an assert or error, so the result is
// always true.
bool QelGraphics::restorePresentation(bool notify) {
    destroyWindow();
    // This may change bFullScreen and the video mode, and it sets the window size and the viewport
    // used below.
    calcClosestMatchParameters(bFullScreen, videoModeWidth, videoModeHeight);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (bFullScreen) flags |= SDL_WINDOW_FULLSCREEN;
    windowHandle = SDL_CreateWindow(wideToUtf8(kProductId).c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                    windowWidth, windowHeight, flags);
    QEL_SDL_ASSERT(windowHandle!=NULL);
    // Only after the context is current can SDL resolve the GL entry points.
    glContext = SDL_GL_CreateContext(windowHandle);
    // Without a context every later GL call would fail; that is no state to run in.
    QEL_SDL_ASSERT(glContext!=NULL);
    std::string missing;
    if (!gl.load(missing))
        QEL_ERROR(formatString(L"OpenGL function %s is not available.", utf8ToWide(missing).c_str()));
    // No vertical synchronisation: the frame timer paces the frames. Drivers that cannot
    // switch it off are left as they are.
    SDL_GL_SetSwapInterval(0);

    int w = 0, h = 0;
    SDL_GetWindowSize(windowHandle, &w, &h);
    QEL_LOG(L"SDL_GetWindowSize = %dx%d", w, h);
    SDL_GL_GetDrawableSize(windowHandle, &w, &h);
    QEL_LOG(L"SDL_GL_GetDrawableSize = %dx%d", w, h);

    // The pixel scale relates the viewport in window pixels to the logical screen.
    VideoModeChoice::calcPixelScale(viewportWidth, viewportHeight, screenWidth, screenHeight, pixelScaleX, pixelScaleY,
                                    pixelScale);
    setGlobalRenderState();

    // Objects are told only after the new render state is in place.
    if (notify && theEngine) {
        QEL_LOG(L"Notifying %d objects.", static_cast<int>(theEngine->objectList.getCount()));
        theEngine->notifyObjects([](QelBase* object) { object->onPresentationChange(); });
    }
    return true;
}

void QelGraphics::changePresentationParameters(int32_t width, int32_t height, bool fullScreen, bool allowLetterbox,
                                               bool bilinearFilter, bool useVSync) {
    // A negative size keeps the current one.
    if (width < 0) width = videoModeWidth;
    if (height < 0) height = videoModeHeight;
    const bool letterboxChanged = allowLetterbox != bAllowLetterbox;
    bAllowLetterbox = allowLetterbox;
    bBilinearFilter = bilinearFilter;
    bUseVSync = useVSync;
    // Changes to filtering or vertical sync alone need no new window: reapplying the render state
    // takes the new filter.
    if (width == videoModeWidth && height == videoModeHeight && fullScreen == bFullScreen && !letterboxChanged) {
        if (glContext) setGlobalRenderState();
        return;
    }
    videoModeWidth = width;
    videoModeHeight = height;
    bFullScreen = fullScreen;
    QEL_LOG(L"Restarting to apply configuration.");
    // The window is not rebuilt here; the engine sees the flag and restarts the presentation
    // later.
    if (theEngine) theEngine->bRestartPresentation = true;
}

void QelGraphics::addSortedVideoMode(int32_t width, int32_t height) {
    // A mode the settings would not take back at the next start is not offered: picked, it
    // would be lost at the next start.
    if (width < kMinModeWidth || height < kMinModeHeight) {
        QEL_LOG(L"Rejecting mode %dx%d (smaller than the settings take)", width, height);
        return;
    }
    // The list is kept ordered, relative to the desktop size.
    VideoMode::addSorted(videoModes, width, height, desktopWidth, desktopHeight);
}

void QelGraphics::calcClosestMatchParameters(bool fullScreen, int32_t width, int32_t height) {
    // The choice is made from the offered modes, the desktop size, the logical aspect and the
    // letterbox setting, and every output is copied back into the device.
    VideoModeChoice::Display display;
    display.modes = VideoMode::sizesOf(videoModes);
    display.desktopWidth = desktopWidth;
    display.desktopHeight = desktopHeight;
    display.fovAspect = fovAspect;
    display.bAllowLetterbox = bAllowLetterbox;
    const VideoModeChoice c = VideoModeChoice::calcClosestMatchParameters(display, fullScreen, width, height);
    bFullScreen = c.bFullScreen;
    videoModeWidth = c.videoModeWidth;
    videoModeHeight = c.videoModeHeight;
    windowWidth = c.windowWidth;
    windowHeight = c.windowHeight;
    viewport = c.viewport;
    viewportWidth = c.viewportWidth;
    viewportHeight = c.viewportHeight;
    viewportAspect = c.viewportAspect;
}

void QelGraphics::setInitialFrameRenderState() {
    const bool release = !theEngine || theEngine->bReleaseMode;
    // clearDevice reads the low byte as red, so the development colour 0xff0000ffu clears to full
    // red, and release clears to black.
    clearDevice(release ? 0xff000000u : 0xff0000ffu);
    if (!gl.isLoaded()) return;
    // The viewport is set every frame, and it confines drawing to the letterboxed area.
    gl.Viewport(viewport.left, viewport.top, viewport.width(), viewport.height());
    QEL_GL_CHECK(this, "glViewport(viewport.left,viewport.top,viewport.width(),viewport.height())");
}

void QelGraphics::present() {
    if (!windowHandle || !gl.isLoaded()) return;
    // Flushing before the swap hands every queued command to the driver.
    gl.Flush();
    SDL_GL_SwapWindow(windowHandle);
}

std::unique_ptr<GrabbedFrame> QelGraphics::grabFrameBuffer(bool* ok) {
    if (ok) *ok = false;
    auto frame = std::make_unique<GrabbedFrame>();
    // The frame is sized to the window, not the viewport. It starts zeroed, so a failed read
    // returns black pixels with ok false.
    frame->width = std::max(0, windowWidth);
    frame->height = std::max(0, windowHeight);
    frame->pixels.assign(static_cast<size_t>(frame->width) * frame->height * 4, 0);
    if (!gl.isLoaded() || frame->pixels.empty()) return frame;

    gl.ReadPixels(0, 0, frame->width, frame->height, GL_RGBA, GL_UNSIGNED_BYTE, frame->pixels.data());
    if (gl.GetError() != GL_NO_ERROR || frame->width > 8192) return frame;   // bottom row first

    const size_t rowBytes = static_cast<size_t>(frame->width) * 4;
    std::vector<uint8_t> row(rowBytes);
    // Rows are swapped pairwise around the middle. Example: height 5 swaps rows 0 and 4 and rows 1
    // and 3, and row 2 stays in place.
    for (int32_t i = 0; i < frame->height / 2; ++i) {
        uint8_t* a = frame->pixels.data() + rowBytes * i;
        uint8_t* b = frame->pixels.data() + rowBytes * (frame->height - 1 - i);
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    if (ok) *ok = true;
    return frame;
}

void QelGraphics::saveScreenshot(const UString& path) {
    std::unique_ptr<GrabbedFrame> frame = grabFrameBuffer(nullptr);
    // The format is chosen by a substring of the path; other paths write nothing.
    if (path.find(L".tga") != UString::npos) {
        QEL_ERROR(L"Unimplemented");
    } else if (path.find(L".jpg") != UString::npos) {
        UString reason;
        // The frame is written as 4 channels at quality 60; a failure is only logged.
        if (!JpegEncoder::writeFile(path, frame->pixels.data(), frame->width, frame->height, 4, false, 60, reason))
            QEL_LOG(L"WARNING: Could not write %s.", path.c_str());
    }
}

Vector QelGraphics::getDrawableScale() const {
    // Window pixels per logical unit, and getWindowScale below is its inverse. Example: a 1600 by
    // 960 viewport over the 800 by 480 screen gives 2 and 2.
    return Vector(static_cast<float>(viewportWidth) / static_cast<float>(screenWidth),
                  static_cast<float>(viewportHeight) / static_cast<float>(screenHeight), 1.0f);
}

Vector QelGraphics::getWindowScale() const {
    return Vector(static_cast<float>(screenWidth) / static_cast<float>(viewportWidth),
                  static_cast<float>(screenHeight) / static_cast<float>(viewportHeight), 1.0f);
}

// Example: viewport left 100 and right 900, x 500 gives u 0.5, so screenX is 400 on an 800-wide
// screen. Points outside the viewport are clamped to its edge, and a zero-sized viewport maps to
// 0.
void QelGraphics::viewport2screen(float x, float y, float& screenX, float& screenY) const {
    const float w = static_cast<float>(viewport.right - viewport.left);
    const float h = static_cast<float>(viewport.top - viewport.bottom);
    const float u = w != 0.0f ? (x - static_cast<float>(viewport.left)) / w : 0.0f;
    const float v = h != 0.0f ? (y - static_cast<float>(viewport.bottom)) / h : 0.0f;
    screenX = clamp01(u) * static_cast<float>(screenWidth);
    screenY = clamp01(v) * static_cast<float>(screenHeight);
}

// This is the inverse of viewport2screen, with the same clamping, so off-screen points land on the
// viewport edge.
void QelGraphics::screen2viewport(float x, float y, float& viewportX, float& viewportY) const {
    const float u = screenWidth != 0 ? x / static_cast<float>(screenWidth) : 0.0f;
    const float v = screenHeight != 0 ? y / static_cast<float>(screenHeight) : 0.0f;
    viewportX = static_cast<float>(viewport.left) + static_cast<float>(viewport.right - viewport.left) * clamp01(u);
    viewportY = static_cast<float>(viewport.bottom) + static_cast<float>(viewport.top - viewport.bottom) * clamp01(v);
}

void QelGraphics::checkGL(const wchar_t* statement, const char* function, const char* file, int line) {
    if (!gl.isLoaded()) return;
    const GLenum code = gl.GetError();
    if (code == GL_NO_ERROR) return;
    // Only the first error of a frame is kept in frameGLError until it is set back to 0; every
    // error is logged.
    if (frameGLError == 0) frameGLError = static_cast<int32_t>(code);
    const UString report = formatString(L"OpenGL error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d",
                                        ErrorManager::getGLErrorName(code).c_str(), statement,
                                        utf8ToWide(function).c_str(), extractFileName(utf8ToWide(file)).c_str(), line);
    qelLog(function, L"%s", report.c_str());
}

// Render states, blending and transforms. Each operation issues its calls every time: the
// device keeps no copy of the GL state.

void QelGraphics::setGlobalRenderState() {
    if (!gl.isLoaded()) return;
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    // Left 1 and right -1 mirror x. With the camera at z -400 (half of 800) and the near plane 1
    // wide on each side, the view at z 0 is 800 wide and 400 times 0.6 times 2 = 480 high, so one
    // unit is one logical pixel.
    gl.Frustum(1, -1, -fovAspect, fovAspect, 1, 999999);
    lookAt(*this, Vector(0.0f, 0.0f, -static_cast<float>(screenWidth) * 0.5f), Vector(0.0f, 0.0f, 0.0f), Vector(0.0f, 1.0f, 0.0f));
    // The modelview mode is left current, which the world-transform calls rely on.
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
    useAlphaBlend(true);
    gl.Hint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
    gl.Enable(GL_TEXTURE_2D);
    gl.TexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // GL texture parameters belong to the texture bound at the time, so this affects only that
    // texture.
    setTextureRenderState();
    QEL_GL_CHECK(this, "0");
}

void QelGraphics::clearDevice(uint32_t color) {
    if (!gl.isLoaded()) return;
    // The colour is read as red in the low byte, then green and blue; the alpha byte of the
    // argument is not used, and alpha is cleared to 0.
    gl.ClearColor(static_cast<float>(color & 0xff) / 255.0f, static_cast<float>((color >> 8) & 0xff) / 255.0f,
                  static_cast<float>((color >> 16) & 0xff) / 255.0f, 0.0f);
    QEL_GL_CHECK(this, "glClearColor(float(color.r)/255.0,float(color.g)/255.0,float(color.b)/255.0,0.0)");
    gl.Clear(GL_COLOR_BUFFER_BIT);
    QEL_GL_CHECK(this, "glClear(GL_COLOR_BUFFER_BIT)");
}

void QelGraphics::useAlphaBlend(bool blend) {
    if (!gl.isLoaded()) return;
    if (blend) {
        gl.Enable(GL_BLEND);
        QEL_GL_CHECK(this, "glEnable(GL_BLEND)");
        gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        QEL_GL_CHECK(this, "glBlendFunc(GL_SRC_ALPHA,GL_ONE_MINUS_SRC_ALPHA)");
        // The alpha test drops fully transparent fragments, so they write nothing at all.
        gl.Enable(GL_ALPHA_TEST);
        QEL_GL_CHECK(this, "glEnable(GL_ALPHA_TEST)");
        gl.AlphaFunc(GL_NOTEQUAL, 0);
        QEL_GL_CHECK(this, "glAlphaFunc(GL_NOTEQUAL,0)");
    } else {
        gl.Disable(GL_BLEND);
        QEL_GL_CHECK(this, "glDisable(GL_BLEND)");
        gl.Disable(GL_ALPHA_TEST);
        QEL_GL_CHECK(this, "glDisable(GL_ALPHA_TEST)");
    }
}

void QelGraphics::setTextureRenderState() {
    if (!gl.isLoaded()) return;
    const GLint filter = bBilinearFilter ? GL_LINEAR : GL_NEAREST;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    QEL_GL_CHECK(this, "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT)");
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    QEL_GL_CHECK(this, "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT)");
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    QEL_GL_CHECK(this, "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, bBilinearFilter? GL_LINEAR : GL_NEAREST )");
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    QEL_GL_CHECK(this, "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, bBilinearFilter? GL_LINEAR : GL_NEAREST )");
}

void QelGraphics::resetWorldTransform() {
    if (!gl.isLoaded()) return;
    gl.LoadIdentity();
    QEL_GL_CHECK(this, "glLoadIdentity()");
}

// This replaces the modelview matrix; the mode is expected to be modelview, as the calls above
// leave it.
void QelGraphics::setWorldTransform(const Matrix* m) {
    if (!gl.isLoaded()) return;
    gl.LoadMatrixf(m->m);
    QEL_GL_CHECK(this, "glLoadMatrixf(m->m)");
}

// The projection is loaded and the mode is switched back to modelview, so later world transforms
// still go to the right matrix.
void QelGraphics::setViewTransform(const Matrix* m) {
    if (!gl.isLoaded()) return;
    gl.MatrixMode(GL_PROJECTION);
    QEL_GL_CHECK(this, "glMatrixMode( GL_PROJECTION )");
    gl.LoadMatrixf(m->m);
    QEL_GL_CHECK(this, "glLoadMatrixf(m->m)");
    gl.MatrixMode(GL_MODELVIEW);
    QEL_GL_CHECK(this, "glMatrixMode( GL_MODELVIEW )");
}

void QelGraphics::getViewTransform(Matrix* out) {
    if (!gl.isLoaded()) return;
    gl.GetFloatv(GL_PROJECTION_MATRIX, out->m);
    QEL_GL_CHECK(this, "glGetFloatv(GL_PROJECTION_MATRIX ,result->m)");
}

// rect is left, top, right, bottom with y upward, so bottom is the lower bound; each coordinate is
// clamped into the range.
void clampToRect(const float rect[4], float x, float y, float& outX, float& outY) {
    const float left = rect[0], top = rect[1], right = rect[2], bottom = rect[3];
    outX = std::min(std::max(x, left), right);
    outY = std::min(std::max(y, bottom), top);
}

namespace {
// Corners are taken modulo 4, so a count of 5 repeats the first corner and closes the line strip.
// The world transform is reset first, so the coordinates are absolute.
void drawCorners(int32_t primitive, const float x[4], const float y[4], int32_t n, UColor colour) {
    QelGraphics* g = theEngine ? theEngine->graphics : nullptr;
    if (!g) return;
    VertexBuffer corners(n);
    for (int32_t i = 0; i < n; ++i) corners.vertices[i].set(x[i % 4], y[i % 4], 0.0f, 0.0f, 0.0f, colour);
    corners.countWrite();
    g->resetWorldTransform();
    corners.draw(nullptr, primitive, 0, -1);
}
}  // namespace

void drawRect(float left, float top, float right, float bottom, UColor colour) {
    const float x[4] = {left, right, right, left}, y[4] = {top, top, bottom, bottom};
    // Five points make the four edges of the outline.
    drawCorners(VertexBuffer::PRIM_LINE_STRIP, x, y, 5, colour);
}

void fillRect(float left, float top, float right, float bottom, UColor colour) {
    const float x[4] = {left, right, right, left}, y[4] = {top, top, bottom, bottom};
    // Four corners make a fan of two triangles that fills the rectangle.
    drawCorners(VertexBuffer::PRIM_TRIANGLE_FAN, x, y, 4, colour);
}
