// The menu screens in every written language: each caption, hint, title and value that a screen
// shows, measured with the font that draws it, fits its frame (a button's caption after the
// button's own shrink-to-fit) and the 800-pixel screen. A failure names the language, the screen
// and the identifier of the text, so the translation is shortened, never the frame.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ContextAdvancedGraphics.h"
#include "ContextControls.h"
#include "ContextCredits.h"
#include "ContextGameplay.h"
#include "ContextGraphics.h"
#include "ContextHelp.h"
#include "ContextHighScoreOptions.h"
#include "ContextHighScores.h"
#include "ContextMain.h"
#include "ContextNameEntry.h"
#include "ContextJoystickPlayer1.h"
#include "ContextJoystickPlayer2.h"
#include "ContextKeyboard.h"
#include "ContextKeyboardPlayer1.h"
#include "ContextKeyboardPlayer2.h"
#include "ContextMouse.h"
#include "ContextOptions.h"
#include "ContextPlayers.h"
#include "ContextSound.h"
#include "MenuItem.h"
#include "MenuTestSupport.h"
#include "FontQuad.h"
#include "Loader.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "TextIds.h"
#include "TextLabel.h"
#include "Texture.h"

namespace {

constexpr float kScreenWidth = 800.0f;

// The screens to measure, by name: the ones the program test photographs that a menu harness can
// open by itself. A screen that later work adds joins this list.
struct LayoutScreen { const char* name; std::function<Context*()> open; };
const std::vector<LayoutScreen>& layoutScreens() {
    static const std::vector<LayoutScreen> list = {
        {"main-menu", [] { return static_cast<Context*>(new ContextMain()); }},
        {"players", [] { return static_cast<Context*>(new ContextPlayers()); }},
        {"name-entry", [] { return static_cast<Context*>(new ContextNameEntry(1)); }},
        {"high-scores", [] { return static_cast<Context*>(new ContextHighScores()); }},
        {"high-score-options", [] { return static_cast<Context*>(new ContextHighScoreOptions()); }},
    };
    return list;
}

class LanguageLayout : public ::testing::Test, public menutest::StackHarness {
protected:
    void SetUp() override {
        if (!theEngine->resourceManager->find(L"logo", false)) {
            Loader::textureRes(L"logo", new Texture(L"vindle-edition/gfx/logo4.tga", 0));
            Loader::textureRes(L"godcorona1", new Texture(L"gfx/godcorona1.tga", 6));
            Loader::textureRes(L"godcorona2", new Texture(L"gfx/godcorona2.tga", 6));
        }
        app.profileManager.init();
    }
    void TearDown() override { theEngine->language->setLanguage(0); }

    // The identifier whose text in the current language is this text, or the text itself.
    std::string nameOf(const UString& text) const {
        for (int32_t id = 0; id < NUMSTRINGS; ++id)
            if (text == theEngine->language->getText(id))
                return "text " + std::to_string(id) + " (English \"" + wideToUtf8(theEngine->language->getTextIn(0, id)) + "\")";
        return "\"" + wideToUtf8(text) + "\"";
    }

    static float widthOf(FontQuad* font, const UString& text) {
        float w = 0.0f, h = 0.0f;
        if (font && !text.empty()) font->measureText(text, false, nullptr, w, h);
        return w;
    }

    static int itemsUnder(BasicLink* node) {
        int items = 0;
        for (BasicLink* link = node->firstChild; link; link = link->next)
            items += (dynamic_cast<MenuItem*>(link) || dynamic_cast<TextLabel*>(link)) + itemsUnder(link);
        return items;
    }

    // Every label and item under a node, measured.
    void walk(BasicLink* node, const std::string& where) {
        for (BasicLink* link = node->firstChild; link; link = link->next) {
            if (auto* label = dynamic_cast<TextLabel*>(link)) {
                const float w = widthOf(label->pFont, label->text) * label->scale.x;
                EXPECT_LE(w, kScreenWidth) << where << ": " << nameOf(label->text) << " is " << w << " wide";
            }
            if (auto* item = dynamic_cast<MenuItem*>(link)) {
                const float w = widthOf(item->font, item->caption);
                if (item->captionLocation == MenuItem::CAPTION_INSIDE && item->pSkin) {
                    const float room = item->pSkin->width - item->pSkin->height;
                    EXPECT_LE(w * item->getCaptionFitScale(item->caption), room + 0.5f)
                        << where << ": caption " << nameOf(item->caption) << " does not fit its frame";
                } else {
                    EXPECT_LE(w, kScreenWidth) << where << ": caption " << nameOf(item->caption);
                }
                EXPECT_LE(widthOf(app.fontSmall, item->hint), kScreenWidth) << where << ": hint " << nameOf(item->hint);
            }
            walk(link, where);
        }
    }

    // Each screen opened in every written language, looked at once it has come in, and closed;
    // the look gets the language's code and the screen's name.
    void inEveryLanguage(const std::vector<LayoutScreen>& screens,
                         const std::function<void(Context*, const std::string&)>& look) {
        for (int32_t l : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
            theEngine->language->setLanguage(l);
            const std::string iso = wideToUtf8(theEngine->language->getText(TXT_LANGUAGEISOCODE));
            for (const LayoutScreen& screen : screens) {
                Context* context = screen.open();
                stack->push(context);
                frames(3);
                look(context, iso + " " + screen.name);
                context->bDone = true;   // closed: the stack pops it in the next frame
                frames(2);
            }
        }
    }

    // Every text of a screen measured; a screen that shows no text at all fails.
    void measure(Context* context, const std::string& where) {
        walk(context, where);
        EXPECT_GT(itemsUnder(context), 0) << where << " shows no text";
    }
};

TEST_F(LanguageLayout, EveryTextFitsItsFrameAndTheScreen) {
    inEveryLanguage(layoutScreens(), [this](Context* context, const std::string& where) { measure(context, where); });
}

// The option, help and credits screens, which the program test does not reach, in every written
// language.
TEST_F(LanguageLayout, OptionHelpAndCreditsScreensFit) {
    const std::vector<LayoutScreen> screens = {
        {"options", [] { return static_cast<Context*>(new ContextOptions()); }},
        {"gameplay", [] { return static_cast<Context*>(new ContextGameplay()); }},
        {"graphics", [] { return static_cast<Context*>(new ContextGraphics()); }},
        {"advanced-graphics", [] { return static_cast<Context*>(new ContextAdvancedGraphics()); }},
        {"sound", [] { return static_cast<Context*>(new ContextSound()); }},
        {"controls", [] { return static_cast<Context*>(new ContextControls()); }},
        {"keyboard", [] { return static_cast<Context*>(new ContextKeyboard()); }},
        {"mouse", [] { return static_cast<Context*>(new ContextMouse()); }},
        {"help", [] { return static_cast<Context*>(new ContextHelp()); }},
        {"credits", [] { return static_cast<Context*>(new ContextCredits()); }},
    };
    inEveryLanguage(screens, [this](Context* context, const std::string& where) { measure(context, where); });
}

// A rectangle of the screen, y upwards.
struct Box {
    float left, bottom, right, top;
    bool overlaps(const Box& o) const {
        // Frames of neighbouring rows share an edge: only a real overlap counts.
        return std::min(right, o.right) - std::max(left, o.left) > 0.5f && std::min(top, o.top) - std::max(bottom, o.bottom) > 0.5f;
    }
    std::string text() const {
        return "[" + std::to_string(static_cast<int>(left)) + ", " + std::to_string(static_cast<int>(right)) + "] x [" +
               std::to_string(static_cast<int>(bottom)) + ", " + std::to_string(static_cast<int>(top)) + "]";
    }
};

// The line box a text takes when drawn with these alignment flags at (x, y).
Box textBox(FontQuad* font, const UString& text, int32_t flags, float x, float y, float scale) {
    float w = 0.0f, h = 0.0f;
    font->measureText(text, false, nullptr, w, h);
    w *= scale;
    h *= scale;
    if (flags & 0x4) x -= w / 2;
    if (flags & 0x8) x -= w;
    if (flags & 0x10) y += h / 2;
    if (flags & 0x20) y += h;
    return {x, y - h, x + w, y};
}

// The frame of an item and its caption when the caption stands beside or above the frame.
std::vector<Box> itemBoxes(MenuItem* item) {
    const float w = item->pSkin ? item->pSkin->width : 0.0f, h = item->pSkin ? item->pSkin->height : 0.0f;
    const float x = item->position.x, y = item->position.y;
    std::vector<Box> boxes = {{x - w / 2, y - h / 2, x + w / 2, y + h / 2}};
    if (!item->font || item->caption.empty()) return boxes;
    switch (item->captionLocation) {
        case MenuItem::CAPTION_LEFT: boxes.push_back(textBox(item->font, item->caption, 0x18, x - w / 2 - 5, y, 1.0f)); break;
        case MenuItem::CAPTION_RIGHT: boxes.push_back(textBox(item->font, item->caption, 0x12, x + w / 2 + 5, y, 1.0f)); break;
        case MenuItem::CAPTION_ABOVE: boxes.push_back(textBox(item->font, item->caption, 0x24, x, y + h / 2 + 5, 1.0f)); break;
        default: break;
    }
    return boxes;
}

// Each player's keys and joystick buttons, in every written language: the title stands clear of
// every row, and no row, caption or button covers another.
TEST_F(LanguageLayout, ThePlayersControlScreensKeepTheirTitleClear) {
    const std::vector<LayoutScreen> screens = {
        {"keys of player 1", [] { return static_cast<Context*>(new ContextKeyboardPlayer1()); }},
        {"keys of player 2", [] { return static_cast<Context*>(new ContextKeyboardPlayer2()); }},
        {"joystick of player 1", [] { return static_cast<Context*>(new ContextJoystickPlayer1()); }},
        {"joystick of player 2", [] { return static_cast<Context*>(new ContextJoystickPlayer2()); }},
    };
    inEveryLanguage(screens, [this](Context* context, const std::string& where) {
        std::vector<std::pair<std::string, Box>> boxes;
        for (BasicLink* link = context->firstChild; link; link = link->next) {
            if (auto* label = dynamic_cast<TextLabel*>(link))
                boxes.emplace_back("title", textBox(label->pFont, label->text, label->flags, label->position.x,
                                                    label->position.y, label->scale.y));
            if (auto* item = dynamic_cast<MenuItem*>(link))
                for (const Box& box : itemBoxes(item)) boxes.emplace_back(nameOf(item->caption), box);
        }
        ASSERT_GT(boxes.size(), 2u) << where;
        EXPECT_EQ(boxes[0].first, "title") << where;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].second.overlaps(boxes[j].second))
                    << where << ": " << boxes[i].first << " " << boxes[i].second.text() << " and " << boxes[j].first << " "
                    << boxes[j].second.text();
    });
}

}  // namespace
