// The main loop: the quit keys, focus translation, the restart path (engine and application
// rebuilt in the same process, reading what the first engine saved) and the quit flag.
#include <SDL.h>

#include "ContextManager.h"
#include "GameGlobal.h"
#include "MainLoop.h"
#include "Qel.h"
#include "QelInput.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace mainlooptest {

namespace {

Qel* createBareEngine() { return new Qel(QelBare{}); }

// Runs the main loop's functions on a bare engine in a private HOME.
class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = mainLoopFactories();
        mainLoopFactories().createEngine = createBareEngine;
    }
    void TearDown() override {
        deleteQEL();
        restartRequested = false;
        mainLoopFactories() = saved;
    }
    std::string log() { return qeltest::readFileBytes(home.userFolder() + "KR7Vindledemo.log"); }
    qeltest::TempHome home;
    MainLoopFactories saved{};
};

TEST(MainLoopKeys, OnlyAltOrCommandWithQOrF4Quits) {
    struct Case {
        int32_t sym;
        uint16_t mod;
        bool quits;
    };
    const Case cases[] = {
        {SDLK_q, KMOD_LALT, true},   {SDLK_F4, KMOD_RALT, true},   {SDLK_q, KMOD_LGUI, true},
        {SDLK_F4, KMOD_RGUI, true},  {SDLK_q, KMOD_LALT | KMOD_LSHIFT, true},
        {SDLK_q, KMOD_NONE, false},  {SDLK_F4, KMOD_NONE, false}, {SDLK_q, KMOD_LCTRL, false},
        {SDLK_F4, KMOD_LSHIFT, false}, {SDLK_w, KMOD_LALT, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isQuitKey(c.sym, c.mod), c.quits) << c.sym << " mod " << c.mod;
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = c.sym;
        event.key.keysym.mod = c.mod;
        EXPECT_EQ(translateEvent(event), c.quits) << c.sym << " mod " << c.mod;
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(translateEvent(quit));
}

TEST_F(MainLoopTest, FirstFrameBuildsEngineAndApplication) {
    EXPECT_TRUE(createQEL());
    ASSERT_NE(theEngine, nullptr);
    ASSERT_NE(theApplication, nullptr);
    EXPECT_NE(dynamic_cast<GameGlobal*>(theApplication), nullptr);
    ASSERT_NE(theApplication->contextManager, nullptr);
    EXPECT_EQ(theEngine->frameCount, 1);
    Qel* first = theEngine;
    EXPECT_TRUE(createQEL());
    EXPECT_EQ(theEngine, first);
    EXPECT_EQ(theEngine->frameCount, 2);
    // The loader's second frame applies the settings: the frames are paced by the maximum frame
    // rate, 100 a second unless the player chose otherwise.
    EXPECT_EQ(theApplication->configuration.maxFps, 100);
    EXPECT_DOUBLE_EQ(theEngine->frameTimer.tickInterval, 0.01);
    deleteQEL();
    EXPECT_NE(log().find("createQEL(): Entering game loop.\n"), std::string::npos);
}

TEST_F(MainLoopTest, FocusEventsMoveTheEngineFlag) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_FALSE(translateEvent(event));   // no engine yet: nothing happens
    ASSERT_TRUE(createQEL());
    translateEvent(event);
    EXPECT_FALSE(theEngine->bHasFocus);
    createQEL();
    EXPECT_EQ(theEngine->qelMode, MODE_INACTIVE);
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    translateEvent(event);
    EXPECT_TRUE(theEngine->bHasFocus);
    createQEL();
    EXPECT_EQ(theEngine->qelMode, MODE_OK);
    deleteQEL();
    const std::string text = log();
    EXPECT_NE(text.find("windowFocusLost(): Window focus lost.\n"), std::string::npos);
    EXPECT_NE(text.find("windowFocusGained(): Window focus gained.\n"), std::string::npos);
}

// SDL's buttons are renumbered, side buttons ignored; the wheel counts 120 per notch and a wild
// amount saturates instead of overflowing.
TEST_F(MainLoopTest, MouseEventsReachTheInputObjectTranslated) {
    ASSERT_TRUE(createQEL());
    theEngine->input = new QelInput();   // the bare engine has none; the engine deletes it
    QelInput* input = theEngine->input;
    struct Case { uint8_t sdlButton; int engineButton; };
    const Case cases[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}, {SDL_BUTTON_X1, -1}};
    for (const Case& c : cases) {
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = c.sdlButton;
        EXPECT_FALSE(translateEvent(down));
        for (int b = 0; b < 3; ++b) EXPECT_EQ(input->mouseButtonEvent[b] != 0, b == c.engineButton) << int(c.sdlButton);
        SDL_Event up = down;
        up.type = SDL_MOUSEBUTTONUP;
        translateEvent(up);
        for (int b = 0; b < 3; ++b) input->mouseButtonEvent[b] = 0;
    }
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    translateEvent(wheel);
    EXPECT_EQ(input->wheelTotal, -240);
    wheel.wheel.y = INT32_MAX;
    translateEvent(wheel);
    translateEvent(wheel);
    EXPECT_EQ(input->wheelTotal, INT32_MAX);
}

TEST_F(MainLoopTest, RestartRebuildsBothAndReadsWhatTheFirstSaved) {
    ASSERT_TRUE(createQEL());
    theEngine->defaultLanguage = -1;
    restartRequested = true;
    EXPECT_TRUE(createQEL());          // the frame completes, then both go
    EXPECT_EQ(theEngine, nullptr);
    EXPECT_EQ(theApplication, nullptr);
    EXPECT_FALSE(restartRequested);
    const std::string cfg = qeltest::readFileBytes(home.userFolder() + "KR7Vindledemo.cfg");
    EXPECT_NE(cfg.find("defaultLanguage=-1\n"), std::string::npos);
    EXPECT_TRUE(createQEL());
    ASSERT_NE(theEngine, nullptr);
    EXPECT_EQ(theEngine->defaultLanguage, -1);
    EXPECT_EQ(theEngine->frameCount, 1);
    deleteQEL();
    EXPECT_NE(log().find("createQEL(): Entering game loop.\n"), std::string::npos);
}

TEST_F(MainLoopTest, QuitFlagEndsTheLoopAndWinsOverARestart) {
    ASSERT_TRUE(createQEL());
    theApplication->contextManager->bQuit = true;
    restartRequested = true;
    EXPECT_FALSE(createQEL());
    EXPECT_NE(theEngine, nullptr);     // exitApplication takes it down
    exitApplication();
    EXPECT_EQ(theEngine, nullptr);
    EXPECT_EQ(theApplication, nullptr);
    const std::string text = log();
    const size_t down = text.find("deleteQEL(): QEL shutting down...\n");
    ASSERT_NE(down, std::string::npos);
    EXPECT_LT(down, text.find("saveUserData(): Saving.\n"));
    EXPECT_LT(text.find("saveUserData(): Saving.\n"), text.find("~Qel(): Initiating shutdown...\n"));
}

}  // namespace

}  // namespace mainlooptest
