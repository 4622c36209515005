// Text of the game screens on a real display, with the game's own art and fonts: the speech
// bubble's soft shadow shows with the detail setting on and only then. The frames are kept as JPEGs
// in the test output. Needs an X display with OpenGL: tests/program/ship_display.sh runs it under
// Xvfb.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "FileManager.h"
#include "Global.h"
#include "Language.h"
#include "Loader.h"
#include "PlayfieldPictures.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "SpeechBubble.h"
#include "Texture.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace gametextdisplaytest {

namespace fs = std::filesystem;

namespace {

const fs::path kTextDisplayBin = fs::read_symlink("/proc/self/exe").parent_path();

class TextApplication : public Global {
public:
    void createMenus() override {}
};

// A window, the data archive, English, an application with the game's fonts and the named art.
class TextScene {
public:
    explicit TextScene(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> art) {
        display = std::make_unique<qeltest::WindowedEngine>();
        theEngine->fileManager->useWad((kTextDisplayBin / "KR7Vindledemo.dat").wstring());
        if (!theEngine->language) {
            language = std::make_unique<Language>();
            theEngine->language = language.get();
        }
        theEngine->language->setLanguage(0);
        theApplication = &app;
        app.resourceHolder = new QelBase();
        for (const auto& [name, file] : art) Loader::textureRes(name, new Texture(file, Texture::FLAG_ALPHA));
        Loader::loadFonts(&app);
        app.takePresentationSettings();   // the window stays as it is
    }
    ~TextScene() {
        theApplication = nullptr;
        if (language) theEngine->language = nullptr;
    }
    TextScene(const TextScene&) = delete;
    TextScene& operator=(const TextScene&) = delete;

    QelGraphics* g() const { return display->g(); }
    void keep(const GrabbedFrame& frame, const std::string& name) const {
        gametest::keepPicture(frame, kTextDisplayBin / ".." / "test-output" / (name + ".jpg"));
    }

    std::unique_ptr<qeltest::WindowedEngine> display;
    std::unique_ptr<Language> language;
    TextApplication app;
};

// A light backdrop, so that a quarter-black shadow shows at all.
constexpr UColor kBackdrop = 0xffc0c0c0u;

// The pixels of a window rectangle (rows counted from the top) that pass a test.
template <typename Test>
int32_t countIn(const GrabbedFrame& frame, int32_t x0, int32_t x1, int32_t y0, int32_t y1, Test test) {
    int32_t n = 0;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) n += test(qeltest::pixelAt(frame, x, y)) ? 1 : 0;
    return n;
}

uint32_t channel(uint32_t p, int32_t i) { return (p >> (8 * i)) & 0xffu; }

}  // namespace

TEST(GameTextDisplay, TheBubbleShadowShowsOnlyWithDetailOn) {
    REQUIRE_DISPLAY_FROM("tests/program/ship_display.sh");
    TextScene scene({{L"gui-game-speechBubble", L"vindle-edition/gfx/gui/game/speechbubble.tga"}});
    SpeechBubble bubble(0, false);
    bubble.say(L"Stand back, I am going in!", 5.0, 0.0f);
    bubble.position = Vector(-100.0f, 0.0f, 0.0f);
    bubble.updateVisuals();
    ASSERT_GT(bubble.frameWidth, 40);
    // The window rows of the frame: its tail corner stands on the position, and its body ends
    // the bottom rim's height above it; the shadow, 4 pixels lower, shows under the body's edge.
    const int32_t left = 400 - 100, right = left + bubble.frameWidth;
    const int32_t bodyBottom = 240 - static_cast<int32_t>(SpeechBubble::kBottomRim);
    int32_t shaded[2] = {};
    for (const int32_t detail : {0, 1}) {
        scene.g()->bHighDetail = detail > 0;
        auto frame = qeltest::drawAndGrab(scene.g(), [&] {
            fillRect(-400.0f, 240.0f, 400.0f, -240.0f, kBackdrop);
            bubble.render();
        });
        ASSERT_TRUE(frame);
        const uint32_t backdrop = qeltest::pixelAt(*frame, 2, 2);
        // Three rows under the body's rim, right of the tail and short of the rounded corner.
        shaded[detail] = countIn(*frame, left + 30, right - 8, bodyBottom + 2, bodyBottom + 4,
                                 [&](uint32_t p) { return channel(p, 0) + 8 < channel(backdrop, 0); });
        scene.keep(*frame, "speech-bubble-detail-" + std::to_string(detail));
    }
    EXPECT_EQ(shaded[0], 0) << "low detail draws no shadow";
    EXPECT_GT(shaded[1], 2 * (right - left - 38)) << "high detail shades the rows under the body";
}

}  // namespace gametextdisplaytest
