// What the menu tests share: an application object without a game, a bare engine with an input
// object, the generated data archive open and the menu art, sounds and fonts registered, as the
// loader would leave them.
#pragma once

#include <filesystem>

#include "FileManager.h"
#include "Global.h"
#include "Loader.h"
#include "Qel.h"
#include "QelInput.h"
#include "Sound.h"
#include "TestSupport.h"
#include "Texture.h"

namespace menutest {

// An application object whose main menu is whatever the test pushes.
class TestApplication : public Global {
public:
    void createMenus() override { ++menusCreated; }
    int32_t menusCreated = 0;
};

inline UString archivePath() {
    return utf8ToWide((std::filesystem::read_symlink("/proc/self/exe").parent_path() / "KR7Vindledemo.dat").string());
}

// The bare engine, theApplication and the registered menu resources; an input object that the
// test drives through its key tables and touches.
class MenuFixture {
public:
    explicit MenuFixture(bool withFonts = true) {
        theEngine->hq2x = 1;
        theEngine->fileManager->useWad(archivePath());
        theEngine->input = new QelInput();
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
    }
    MenuFixture(const MenuFixture&) = delete;
    MenuFixture& operator=(const MenuFixture&) = delete;

    qeltest::BareEngine engine;   // built first, gone last
    TestApplication app;
};

}  // namespace menutest
