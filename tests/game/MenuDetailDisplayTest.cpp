// The detail setting on a real display: applying the settings sets the graphics' detail flag, and
// high detail draws the drop shadows of a menu item's frame and caption (more pieces drawn for the
// same item). Needs an X display with OpenGL: tests/program/career_screens.sh runs it under Xvfb.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "FileManager.h"
#include "Global.h"
#include "Language.h"
#include "Loader.h"
#include "MenuItemButton.h"
#include "PlayfieldPictures.h"
#include "Qel.h"
#include "Texture.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace menudetaildisplaytest {

namespace fs = std::filesystem;

namespace {

class DetailApplication : public Global {
public:
    void createMenus() override {}
};

}  // namespace

TEST(MenuDetailDisplay, TheDetailSettingTurnsTheShadowsOn) {
    REQUIRE_DISPLAY_FROM("tests/program/career_screens.sh");
    auto display = std::make_unique<qeltest::WindowedEngine>();
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    theEngine->fileManager->useWad((bin / "KR7Vindledemo.dat").wstring());
    std::unique_ptr<Language> language;
    if (!theEngine->language) {
        language = std::make_unique<Language>();
        theEngine->language = language.get();
    }
    theEngine->language->setLanguage(0);
    {
        DetailApplication app;
        theApplication = &app;
        app.resourceHolder = new QelBase();
        Loader::textureRes(L"gui-game-editbox", new Texture(L"vindle-edition/gfx/gui/game/editbox.tga", Texture::FLAG_HALVE));
        Loader::textureRes(L"gui-game-button", new Texture(L"vindle-edition/gfx/gui/game/button.tga", Texture::FLAG_HALVE));
        Loader::loadFonts(&app);
        app.takePresentationSettings();   // the window stays as it is
        MenuItemButton item(L"Shadow", L"", 0.0f, 0.0f, 0.0f);
        int32_t pieces[2] = {};
        for (int32_t detail : {0, 1}) {
            app.configuration.detail = detail;
            app.applySettings(-1, -1);
            EXPECT_EQ(display->g()->bHighDetail, detail > 0) << detail;
            theEngine->statRenderables = 0;
            auto frame = qeltest::drawAndGrab(display->g(), [&] { item.render(); });
            ASSERT_TRUE(frame);
            pieces[detail] = theEngine->statRenderables;
            gametest::keepPicture(*frame, bin / ".." / "test-output" / ("menu-detail-" + std::to_string(detail) + ".jpg"));
        }
        EXPECT_GT(pieces[1], pieces[0]) << "high detail draws the frame's and the caption's shadows";
        theApplication = nullptr;
    }
    if (language) theEngine->language = nullptr;
}

}  // namespace menudetaildisplaytest
