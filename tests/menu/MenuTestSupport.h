// What the menu tests share: an application object without a game, a bare engine with an input
// object, the generated data archive open and the menu art, sounds and fonts registered, as the
// loader would leave them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "FileManager.h"
#include "ContextManager.h"
#include "Global.h"
#include "Language.h"
#include "Camera.h"
#include "Loader.h"
#include "Qel.h"
#include "QelInput.h"
#include "Sound.h"
#include "TestSupport.h"
#include "Texture.h"

namespace menutest {

// An application object whose main menu is whatever the test pushes; the end of loading only
// counts unless the test asks for the real one.
class TestApplication : public Global {
public:
    void createMenus() override { ++menusCreated; }
    void initPostLoader() override {
        ++postLoaderRuns;
        if (bRealPostLoader) Global::initPostLoader();
    }
    int32_t menusCreated = 0;
    int32_t postLoaderRuns = 0;
    bool bRealPostLoader = false;
};

inline UString archivePath() {
    return utf8ToWide((std::filesystem::read_symlink("/proc/self/exe").parent_path() / "KR7Vindledemo.dat").string());
}

// An input object that never touches the system mouse; a warp reaches it as the motion event
// the system would send.
class QuietInput : public QelInput {
protected:
    void warpMouse(int32_t x, int32_t y) override { onMouseMotion(x, y); }
    void hideSystemCursor() override {}
};

// The bare engine, theApplication and the registered menu resources; an input object that the
// test drives through its key tables and touches.
class MenuFixture {
public:
    explicit MenuFixture(bool withFonts = true) {
        theEngine->hq2x = 1;
        theEngine->fileManager->useWad(archivePath());
        theEngine->input = new QuietInput();
        if (!theEngine->language) {
            theEngine->language = new Language();
            ownLanguage = true;
        }
        theEngine->language->setLanguage(0);
        theApplication = &app;
        app.resourceHolder = new QelBase();
        Loader::textureRes(L"gui-game-progressBar",
                           new Texture(L"vindle-edition/gfx/gui/game/progressbar.tga", Texture::FLAG_HALVE));
        Loader::textureRes(L"mousePointer", new Texture(L"gfx/gui/game/mousepointer.tga", 0));
        Loader::textureRes(L"gui-game-editbox",
                           new Texture(L"vindle-edition/gfx/gui/game/editbox.tga", Texture::FLAG_HALVE));
        Loader::textureRes(L"gui-game-button", new Texture(L"vindle-edition/gfx/gui/game/button.tga", Texture::FLAG_HALVE));
        Loader::addRes(L"mouseClick", new Sound(L"sfx/clickXP.ogg", 0, 2));
        Loader::addRes(L"pop", new Sound(L"sfx/pop.ogg", 0, 3));
        if (withFonts) Loader::loadFonts(&app);
    }
    ~MenuFixture() {
        theApplication = nullptr;
        delete theEngine->input;
        theEngine->input = nullptr;
        if (ownLanguage) {
            delete theEngine->language;
            theEngine->language = nullptr;
        }
    }
    MenuFixture(const MenuFixture&) = delete;
    MenuFixture& operator=(const MenuFixture&) = delete;

    qeltest::BareEngine engine;   // built first, gone last
    TestApplication app;
    bool ownLanguage = false;
};

// A screen stack run frame by frame as the engine would, with the input driven like a player:
// keys held or tapped, the mouse moved and clicked in window pixels (800 x 480, y down).
class StackHarness : public MenuFixture {
public:
    explicit StackHarness(bool withFonts = true) : MenuFixture(withFonts) {
        app.contextManager = new ContextManager();
        stack = app.contextManager;
    }
    QelInput* input() const { return theEngine->input; }
    // One ticking frame: the input's update, then the stack.
    void frame() {
        ++theEngine->frameCount;
        theEngine->frameTimer.previousTickTime = theEngine->frameTimer.tickTime;
        theEngine->frameTimer.tickTime += kFrameTime;
        input()->update();
        stack->tickFrame();
        input()->advanceTypedChar();
    }
    void frames(int32_t n) {
        for (int32_t i = 0; i < n; ++i) frame();
    }
    void holdKey(int32_t code) { input()->eventKeys[code] = 1; }
    void releaseKey(int32_t code) { input()->eventKeys[code] = 0; }
    // Down in one frame, up in the next.
    void tapKey(int32_t code) {
        holdKey(code);
        frame();
        releaseKey(code);
        frame();
    }
    // Window pixels of a screen point (pointer coordinates, y up).
    static int32_t windowX(const Vector& p) { return static_cast<int32_t>(p.x); }
    static int32_t windowY(const Vector& p) { return static_cast<int32_t>(480.0f - p.y); }
    void moveMouse(const Vector& screen) { input()->handleMouseMotion(windowX(screen), windowY(screen)); }
    // Mouse down in one frame, up in the next, at a screen point.
    void click(const Vector& screen) {
        moveMouse(screen);
        frame();
        input()->handleMouseButtonDown(windowX(screen), windowY(screen), 0);
        frame();
        input()->handleMouseButtonUp(windowX(screen), windowY(screen), 0);
        frame();
    }
    static constexpr double kFrameTime = 1.0 / 64.0;   // exact in binary
    ContextManager* stack = nullptr;
};

}  // namespace menutest
