// The options and control screens on a live stack: a bound code leaves every other action that
// held it (both players and the chat key), Escape and code 1 keep the binding, any code 2..455
// binds; joystick slots never collide on leaving; pages left by Back or by quitting keep their
// choices alike; the language row only without a fixed language; letterboxing only in full screen.
#include <functional>
#include <string>

#include "ContextAdvancedGraphics.h"
#include "ContextJoystick.h"
#include "ContextJoystickPlayer1.h"
#include "ContextJoystickPlayer2.h"
#include "ContextKeyboardPlayer1.h"
#include "ContextOptions.h"
#include "ContextSound.h"
#include "KeyCodes.h"
#include "MenuItemButton.h"
#include "MenuItemKeyBinding.h"
#include "MenuItemToggle.h"
#include "MenuTestSupport.h"
#include "QelAudio.h"

namespace {

class ControlScreensTest : public ::testing::Test, public menutest::StackHarness {
protected:
    // A screen with one binding item for the field, pushed and running.
    MenuItemKeyBinding* bindingFor(int32_t* field) {
        MenuScreen* screen = new MenuScreen();
        screen->bDeleteOnClose = 1;
        MenuItemKeyBinding* item = new MenuItemKeyBinding(L"B", L"", field, 0.0f, 0.0f, 0.0f);
        screen->addItem(item, false);
        stack->push(screen);
        frames(2);
        return item;
    }
};

}  // namespace

TEST_F(ControlScreensTest, ACaughtCodeLeavesEveryOtherActionUnbound) {
    GameConfiguration& c = app.configuration;
    struct Case { const char* what; int32_t* field; int32_t code; int32_t* loser; bool binds; };
    const Case cases[] = {
        {"player 2's fire takes player 1's Space", &c.keyFire[1], DIK_SPACE, &c.keyFire[0], true},
        {"the chat key takes player 2's up", &c.keyChat, 17, &c.keyUp[1], true},
        {"player 1's left takes the chat key", &c.keyLeft[0], 20, &c.keyChat, true},
        {"a joystick button on a keyboard row", &c.keyMissile[0], 272, &c.joyFire[0], true},
        {"the highest code", &c.keyUp[0], 455, nullptr, true},
        {"code 2", &c.keyDown[0], 2, nullptr, true},
        {"Escape keeps the binding", &c.keyRight[0], 1, nullptr, false},
    };
    for (const Case& k : cases) {
        c.reset();
        const int32_t before = *k.field;
        MenuItemKeyBinding* item = bindingFor(k.field);
        item->pendingKeyCode = k.code;   // what the capture dialog leaves
        frame();
        EXPECT_EQ(*k.field, k.binds ? k.code : before) << k.what;
        if (k.loser) {
            EXPECT_EQ(*k.loser, 0) << k.what << ": the action that had it is unbound";
        }
        if (k.binds) {
            EXPECT_EQ(item->pendingKeyCode, 0) << k.what << ": the slot is emptied";
        }
        stack->getTop()->bDone = 1;
        frames(2);
    }
}

TEST_F(ControlScreensTest, JoystickSlotsNeverCollideOnLeaving) {
    struct Case { bool secondPlayersScreen; int32_t slot1, slot2; int32_t expect1, expect2; };
    const Case cases[] = {{false, 0, 0, 0, 1}, {true, 3, 3, 0, 3}, {false, 2, 1, 2, 1}, {true, 1, 1, 2, 1}};
    for (const Case& k : cases) {
        app.configuration.joystickIndex[0] = k.slot1;
        app.configuration.joystickIndex[1] = k.slot2;
        MenuScreen* screen = k.secondPlayersScreen ? static_cast<MenuScreen*>(new ContextJoystickPlayer2())
                                                   : new ContextJoystickPlayer1();
        stack->push(screen);
        frames(2);
        EXPECT_EQ(screen->navigationList.getCount(), 6u) << "slot, four buttons, BACK";
        screen->bDone = 1;
        frames(2);
        EXPECT_EQ(app.configuration.joystickIndex[0], k.expect1) << k.slot1 << "/" << k.slot2;
        EXPECT_EQ(app.configuration.joystickIndex[1], k.expect2) << k.slot1 << "/" << k.slot2;
    }
}

// A page that applies its choices only when left keeps them whichever way the player goes: Back,
// or quitting while it is open (the stack is destroyed with it, then the settings are saved).
TEST_F(ControlScreensTest, PagesKeepTheirChoicesWhenTheGameIsQuitFromThem) {
    theEngine->audio = new QelAudio();
    ASSERT_NE(theEngine->audio->mixer, nullptr);
    GameConfiguration& c = app.configuration;
    const std::string cfgPath = engine.home().userFolder() + "KR7Vindledemo.cfg";
    struct Case {
        const char* page;
        std::function<void()> open;    // pushes the page (over those a player passes) and picks
        std::function<std::string()> kept;   // what reached the engine and its file, as text
        std::string expect;
    };
    const auto frequencyKept = [&] {
        const std::string cfg = qeltest::readFileBytes(cfgPath);
        const bool inFile = cfg.find("\nfrequency=" + std::to_string(theEngine->audio->frequency) + "\n") != std::string::npos;
        return std::to_string(theEngine->audio->frequency) + (inFile ? " in the file" : " not in the file");
    };
    const auto slots = [&] { return std::to_string(c.joystickIndex[0]) + "/" + std::to_string(c.joystickIndex[1]); };
    const Case cases[] = {
        {"sound quality Very high", [&] { stack->push(new ContextSound()); frames(2); c.soundQuality = 2; },
         frequencyKept, "44100 in the file"},
        {"sound quality Low", [&] { stack->push(new ContextSound()); frames(2); c.soundQuality = 0; },
         frequencyKept, "11025 in the file"},
        {"player 1 takes player 2's stick", [&] {
             stack->push(new ContextJoystick());
             stack->push(new ContextJoystickPlayer1());
             frames(2);
             c.joystickIndex[0] = 2;
         }, slots, "2/3"},
        {"player 2 takes player 1's stick", [&] {
             stack->push(new ContextJoystickPlayer2());
             frames(2);
             c.joystickIndex[1] = 1;
         }, slots, "2/1"},
    };
    for (const bool quit : {false, true}) {
        for (const Case& k : cases) {
            c.soundQuality = 1;
            c.joystickIndex[0] = 1;
            c.joystickIndex[1] = 2;
            theEngine->audio->frequency = QelAudio::kDefaultFrequency;
            const std::string way = quit ? "quit from the page" : "Back";
            k.open();
            if (quit) {
                delete stack;   // the application's shut-down: the stack goes first, then the saving
                app.contextManager = stack = new ContextManager();
            } else {
                while (Context* top = stack->getTop()) {
                    top->bDone = 1;
                    frames(2);
                }
            }
            app.saveUserData();
            EXPECT_EQ(k.kept(), k.expect) << k.page << ", " << way;
        }
    }
}

TEST_F(ControlScreensTest, TheLanguageRowOnlyWithoutAFixedLanguage) {
    const int32_t saved = theEngine->singleLanguage;
    for (int32_t single : {-1, 3}) {
        theEngine->singleLanguage = single;
        ContextOptions options;
        EXPECT_EQ(options.languageButton != nullptr, single < 0) << single;
    }
    theEngine->singleLanguage = saved;
}

TEST_F(ControlScreensTest, LetterboxingOnlyInFullScreen) {
    app.configuration.bFullscreen = 1;
    ContextAdvancedGraphics* page = new ContextAdvancedGraphics();
    stack->push(page);
    frames(2);
    EXPECT_FALSE(page->letterboxToggle->bDisabled);
    app.configuration.bFullscreen = 0;
    frame();
    EXPECT_TRUE(page->letterboxToggle->bDisabled) << "in the same frame";
    const uint8_t letterbox = app.configuration.bLetterbox;
    click(page->letterboxToggle->getPointerTarget(0));
    EXPECT_EQ(app.configuration.bLetterbox, letterbox) << "a disabled toggle does not flip";
}
