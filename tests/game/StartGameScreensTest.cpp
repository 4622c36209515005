// The screens that start a game: where the chooser's NEXT leads for each game type, with and
// without the network wizard done and in release mode; the network settings screen's NEXT rules,
// port and difficulty; the solo menu's saved-game choice and difficulty guard.
#include <gtest/gtest.h>

#include "ContextNetGameSettings.h"
#include "ContextNetManager.h"
#include "ContextNetTest.h"
#include "ContextStartGame.h"
#include "ContextVaza.h"
#include "DialogScreen.h"
#include "MenuItemValueButton.h"
#include "ScreensTestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace startgamescreenstest {

namespace {

// Test fixture that adds typed top-of-stack lookup, menu clicks and profile access to the shared
// screen fixture, which supplies the stack, the app, step() and click().
class StartGameScreensTest : public ::testing::Test, public screenstest::ScreensFixture {
protected:
    // Returns the top screen as a T, or null when the top is some other screen type, because
    // dynamic_cast on a pointer yields null on a mismatch.
    template <class T>
    T* top() const { return dynamic_cast<T*>(stack->getTop()); }
    void clickItem(MenuItem* item) { click(item->getPointerTarget(0)); }
    // Returns a reference, so the cases below write the current profile directly.
    ProfileData& profile() { return app.profileManager.getCurrentProfile(); }
};

}  // namespace

// Choices 3 and 4 both give game type 3 and differ only in the friends flag; choice 2 needs the
// wizard and gives no friends game.
TEST_F(StartGameScreensTest, EachChoiceMapsToItsGameType) {
    struct Case { int32_t choice; int32_t gametype; bool friends; bool wizard; };
    const Case cases[] = {
        {0, 0, false, false}, {1, 1, false, false}, {2, 2, false, true},
        {3, 3, true, true},   {4, 3, false, true},  {5, 4, false, false},
    };
    for (const Case& c : cases) {
        // Seeded with -1 and true so that each case proves choiceToGame writes both outputs;
        // choice 0, for example, must clear friends to false.
        int32_t type = -1;
        bool friends = true;
        ContextStartGame::choiceToGame(c.choice, type, friends);
        EXPECT_EQ(type, c.gametype) << c.choice;
        EXPECT_EQ(friends, c.friends) << c.choice;
        EXPECT_EQ(ContextStartGame::needsNetworkWizard(c.choice), c.wizard) << c.choice;
    }
    int32_t type = 0;
    bool friends = false;
    // The rows end at 5, so choice 6 must reach the fatal branch.
    EXPECT_QEL_FATAL(ContextStartGame::choiceToGame(6, type, friends), "Should not be here.");
}

// Where NEXT leads depends on the choice and on whether the network wizard has been run; choices 2
// and 3 go to the wizard until it has.
TEST_F(StartGameScreensTest, NextLeadsWhereTheChoiceSays) {
    struct Case { const char* what; int32_t choice; bool configured; const char* expected; };
    const Case cases[] = {
        {"alone", 0, false, "vaza"},
        {"two on one computer", 1, false, "settings"},
        {"local network, wizard not run", 2, false, "wizard"},
        {"local network, wizard run", 2, true, "settings"},
        {"friends over the internet, wizard not run", 3, false, "wizard"},
        {"strangers over the internet, wizard run", 4, true, "settings"},
        {"playback", 5, false, "manager"},
    };
    // Outside release mode, so the playback row (choice 5) exists for the last case.
    theEngine->bReleaseMode = false;
    for (const Case& c : cases) {
        app.configuration.bNetworkConfigured = c.configured ? 1 : 0;
        ContextStartGame* chooser = new ContextStartGame();
        stack->push(chooser);
        // The first step lets the pushed chooser come up before its choice is set; the step after
        // the click lets the screen that NEXT pushes reach the top.
        step();
        chooser->choice = c.choice;
        clickItem(chooser->nextButton);
        step();
        // Stays "other" when the top is none of the four expected screens.
        std::string got = "other";
        if (top<ContextVaza>()) got = "vaza";
        else if (top<ContextNetGameSettings>()) got = "settings";
        else if (top<ContextNetTest>()) got = "wizard";
        else if (top<ContextNetManager>()) got = "manager";
        EXPECT_EQ(got, c.expected) << c.what;
        // Only the settings screen carries a game type; it must match choiceToGame for the same
        // choice, e.g. choice 4 gives type 3 with no friends flag.
        if (auto* settings = top<ContextNetGameSettings>()) {
            int32_t type = 0;
            bool friends = false;
            ContextStartGame::choiceToGame(c.choice, type, friends);
            EXPECT_EQ(settings->gametype, type) << c.what;
            EXPECT_EQ(settings->bFriendsGame, friends) << c.what;
        }
        // The chooser stays beneath.
        EXPECT_EQ(stack->getTop()->prev, chooser) << c.what;
        // Closes every screen, one step each, so the next case starts on an empty stack.
        while (stack->getTop()) {
            stack->getTop()->bDone = 1;
            step();
        }
    }
}

TEST_F(StartGameScreensTest, ReleaseModeHasNoPlaybackRow) {
    for (bool release : {true, false}) {
        theEngine->bReleaseMode = release;
        ContextStartGame chooser;
        // Only index 5, the playback row, depends on release mode; rows 0 to 4 always exist.
        EXPECT_EQ(chooser.choiceButtons[5] != nullptr, !release) << release;
        for (int32_t i = 0; i < 5; ++i) EXPECT_NE(chooser.choiceButtons[i], nullptr) << i;
    }
}

TEST_F(StartGameScreensTest, SettingsPortTextIsStoredClamped) {
    struct Case { UString text; int32_t port; };
    // The parse stops at the first non-digit and clamps above 65535: "12x" gives 12, "99999" gives
    // 65535, and empty text gives 0.
    const Case cases[] = {{L"", 0}, {L"0", 0}, {L"23016", 23016}, {L"65535", 65535}, {L"99999", 65535}, {L"12x", 12}};
    for (const Case& c : cases) EXPECT_EQ(ContextNetGameSettings::parsePort(c.text), c.port) << wideToUtf8(c.text);

    // The screen shows the stored port as text after its first step, and each later step writes
    // the clamped text back to the configuration.
    app.configuration.serverPort = 4000;
    ContextNetGameSettings* settings = new ContextNetGameSettings(3, false);
    stack->push(settings);
    step();
    EXPECT_EQ(settings->portText, L"4000");
    settings->portText = L"99999";
    step();
    EXPECT_EQ(app.configuration.serverPort, 65535);
    settings->portText = L"";
    step();
    EXPECT_EQ(app.configuration.serverPort, 0);
}

// With the friends flag set, NEXT stays disabled while the keyword is empty. Writing a keyword
// into the configuration alone enables it on the next step.
TEST_F(StartGameScreensTest, AFriendsGameNeedsItsKeyword) {
    app.configuration.gameKeyword[0] = 0;
    ContextNetGameSettings* settings = new ContextNetGameSettings(3, true);
    stack->push(settings);
    step();
    EXPECT_EQ(settings->nextButton->bDisabled, 1);
    UString keyword = L"k";
    GameConfiguration::storeText32(app.configuration.gameKeyword, keyword);
    step();
    EXPECT_EQ(settings->nextButton->bDisabled, 0);
}

// An internet game (type 3) with an empty master-server address opens a notice and leaves the
// settings screen open.
TEST_F(StartGameScreensTest, InternetNextWithoutMasterServerShowsTheNoticeAndStays) {
    app.configuration.masterServer = NetAddress();
    ContextNetGameSettings* settings = new ContextNetGameSettings(3, false);
    stack->push(settings);
    step();
    clickItem(settings->nextButton);
    step();
    EXPECT_NE(top<DialogScreen>(), nullptr);
    EXPECT_EQ(settings->bDone, 0);
    // Two on one computer needs no master server: NEXT closes and starts the manager.
    ContextNetGameSettings* two = new ContextNetGameSettings(1, false);
    // The notice is closed first so that the type-1 settings screen becomes the top when it is
    // pushed.
    top<DialogScreen>()->bDone = 1;
    step();
    stack->push(two);
    step();
    clickItem(two->nextButton);
    step();
    EXPECT_EQ(two->bDone, 1);
    ContextNetManager* manager = top<ContextNetManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gametype, 1);
    EXPECT_FALSE(manager->bDoNotMatch);
}

// Building the settings screen alone lowers a stored third difficulty to 1 while its unlockable is
// locked. When unlocked, 2 stays, and 0 always stays 0.
TEST_F(StartGameScreensTest, TheThirdDifficultyNeedsItsUnlockable) {
    struct Case { uint8_t unlocked; int32_t stored; int32_t shown; };
    const Case cases[] = {{0, 2, 1}, {0, 1, 1}, {1, 2, 2}, {0, 0, 0}};
    for (const Case& c : cases) {
        profile().unlocked[0] = c.unlocked;
        profile().difficulty = c.stored;
        ContextNetGameSettings settings(2, false);
        EXPECT_EQ(profile().difficulty, c.shown) << int(c.unlocked) << " " << c.stored;
        EXPECT_EQ(ContextNetGameSettings::maxDifficulty(), c.unlocked ? 2 : 1);
        EXPECT_FALSE(settings.bDoNotMatch) << "never remembered";
    }
}

// Any saved game makes "continue" (choice 0) the default with its note; without one, the default
// is choice 1 and continue is disabled.
TEST_F(StartGameScreensTest, TheSoloMenuOffersTheSavedGameAndGuardsTheDifficulty) {
    struct Case { const char* what; uint8_t wave; uint8_t planet; int32_t choice; bool continueEnabled; bool note; };
    const Case cases[] = {
        {"no saved game", 0, 0, 1, false, false},
        {"a wave save", 1, 0, 0, true, true},
        {"a planet save", 0, 1, 0, true, true},
        {"both", 1, 1, 0, true, true},
    };
    for (const Case& c : cases) {
        profile().hasWaveSave = c.wave;
        profile().hasPlanetSave = c.planet;
        // With the third difficulty's unlock off and 2 stored, the first frame must lower the
        // difficulty to 1.
        profile().unlockEnabled[0] = 0;
        profile().difficulty = 2;
        ContextVaza* vaza = new ContextVaza();
        stack->push(vaza);
        step();
        EXPECT_EQ(vaza->startChoice, c.choice) << c.what;
        EXPECT_EQ(vaza->continueButton->bDisabled == 0, c.continueEnabled) << c.what;
        EXPECT_EQ(vaza->continueNote != nullptr, c.note) << c.what;
        EXPECT_EQ(profile().difficulty, 1) << c.what << ": a locked third difficulty comes down on the first frame";
        // Difficulty buttons are disabled while continuing a save; the third stays disabled
        // because its unlock is off.
        EXPECT_EQ(vaza->difficultyButtons[0]->bDisabled, c.choice == 1 ? 0 : 1) << c.what;
        EXPECT_EQ(vaza->difficultyButtons[2]->bDisabled, 1) << c.what;
        vaza->bDone = 1;
        step();
    }
}

// NEXT with choice 0 keeps both saves and with choice 1 clears both; either way it opens the
// manager for game type 0.
TEST_F(StartGameScreensTest, NextOnTheSoloMenuKeepsOrAbandonsTheSavedGame) {
    for (int32_t choice : {0, 1}) {
        profile().hasWaveSave = 1;
        profile().hasPlanetSave = 1;
        ContextVaza* vaza = new ContextVaza();
        stack->push(vaza);
        step();
        vaza->startChoice = choice;
        clickItem(vaza->nextButton);
        step();
        EXPECT_EQ(profile().hasWaveSave, choice == 0 ? 1 : 0) << choice;
        EXPECT_EQ(profile().hasPlanetSave, choice == 0 ? 1 : 0) << choice;
        ContextNetManager* manager = top<ContextNetManager>();
        ASSERT_NE(manager, nullptr) << choice;
        EXPECT_EQ(manager->gametype, 0);
        while (stack->getTop()) {
            stack->getTop()->bDone = 1;
            step();
        }
    }
}

}  // namespace startgamescreenstest
