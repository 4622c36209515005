// The player's screens on a live screen stack: the greeting asks for a name until one is given,
// the name entry's typing rules, the profiles screen (rows, targets, add and delete limits, the
// delete confirmation) and the high-score screens (rows' texts, the confirmed reset).
#include <memory>
#include <string>

#include "ContextHighScoreOptions.h"
#include "ContextHighScores.h"
#include "ContextMain.h"
#include "ContextNameEntry.h"
#include "ContextPlayers.h"
#include "DialogScreen.h"
#include "FileSizeLimit.h"
#include "KeyCodes.h"
#include "ResourceManager.h"
#include "MenuItemButton.h"
#include "MenuTestSupport.h"
#include "PlayerGreeting.h"
#include "PlayerListTargets.h"
#include "TextIds.h"
#include "TextLabel.h"

namespace {

class PlayerScreensTest : public ::testing::Test, public menutest::StackHarness {
protected:
    // The saved profile file is deleted and the profile manager is re-initialised, so each test,
    // and each case that calls SetUp again, starts with no profiles.
    void SetUp() override {
        std::remove((engine.home().userFolder() + "KR7Vindledemo.pro").c_str());
        app.profileManager.init();   // no profiles, whatever an earlier object saved
        // The main menu's title logo and its glows (registered once for the whole run).
        if (!theEngine->resourceManager->find(L"logo", false)) {
            // These stay registered across tests, so the find above keeps them from being
            // registered twice.
            Loader::textureRes(L"logo", new Texture(L"vindle-edition/gfx/logo4.tga", 0));
            Loader::textureRes(L"godcorona1", new Texture(L"gfx/godcorona1.tga", 6));
            Loader::textureRes(L"godcorona2", new Texture(L"gfx/godcorona2.tga", 6));
        }
    }
    void type(const UString& text) {
        for (wchar_t c : text) {
            // Each character is offered for exactly one frame, because frame advances the typed
            // character after the stack's tick; "\r" acts as Return and "\b" as backspace.
            input()->typedChar = static_cast<int32_t>(c);
            frame();
        }
    }
    template <class T>
    T* top() const { return dynamic_cast<T*>(stack->getTop()); }
    ProfileManager& profiles() { return app.profileManager; }
    // Clicks an item where key navigation would put the pointer.
    void clickItem(MenuItem* item) { click(item->getPointerTarget(0)); }
};

}  // namespace

TEST_F(PlayerScreensTest, TheGreetingAsksForANameUntilOneIsGivenAndThenGreetsThePlayer) {
    // With no profile, the main menu covers itself with the name entry within three frames. That
    // entry has bNeedPlayerName set and Escape disabled, so the Escape tap below leaves it open.
    ContextMain* menu = new ContextMain();
    stack->push(menu);
    frames(3);
    ContextNameEntry* entry = top<ContextNameEntry>();
    ASSERT_NE(entry, nullptr) << "no profile: the name entry covers the main menu";
    EXPECT_EQ(app.configuration.bNeedPlayerName, 1);
    EXPECT_EQ(entry->bCloseOnEscape, 0) << "a first name must be given";
    tapKey(DIK_ESCAPE);
    EXPECT_NE(top<ContextNameEntry>(), nullptr);

    // bTutorial is cleared first, so the later value of 1 shows that creating the profile turned
    // the tips on.
    app.configuration.bTutorial = 0;
    type(L"Ann");
    type(L"\r");
    frames(3);
    ASSERT_EQ(top<ContextMain>(), menu);
    EXPECT_EQ(profiles().countProfiles(), 1);
    EXPECT_EQ(profiles().getProfileName(0), L"Ann");
    EXPECT_EQ(app.configuration.bTutorial, 1) << "a new player sees the tips";
    EXPECT_EQ(app.configuration.bNeedPlayerName, 0);
    PlayerGreeting* greeting = nullptr;
    // The walk visits every link under the menu, and the greeting found is kept.
    menu->walk([&](BasicLink* l) {
        if (auto* g = dynamic_cast<PlayerGreeting*>(l)) greeting = g;
    });
    ASSERT_NE(greeting, nullptr);
    // The greeting is the language's hello text formatted with the new name.
    EXPECT_EQ(greeting->greetingLabel->text, formatString(theEngine->language->getText(TXT_HELLO), L"Ann"));
}

TEST_F(PlayerScreensTest, TheNameEntryKeepsToItsTypingRules) {
    struct Case { const char* what; UString typed; bool created; UString stored; };
    // "\b\bAx\by": the two backspaces on an empty name do nothing, then "A" and "x" are typed, the
    // third backspace removes "x", and "y" follows, giving "Ay". Of forty z's only the first 32
    // are kept.
    const Case cases[] = {
        {"blanks around the name are dropped", L"  Bo  \r", true, L"Bo"},
        {"only blanks keep OK off and Return does nothing", L"   \r", false, L""},
        {"the 33rd character is ignored", UString(40, L'z') + L"\r", true, UString(32, L'z')},
        {"backspace removes, and does nothing on an empty name", L"\b\bAx\by\r", true, L"Ay"},
        {"control characters other than backspace are ignored", L"A\x01\x1f" L"b\r", true, L"Ab"},
        {"characters beyond ASCII are kept", L"Zo\u00eb\r", true, L"Zo\u00eb"},
    };
    for (const Case& c : cases) {
        // SetUp runs again so that each case starts with no profiles from the case before.
        SetUp();
        ContextNameEntry* entry = new ContextNameEntry(1);
        stack->push(entry);
        frame();
        type(c.typed);
        frames(2);
        EXPECT_EQ(profiles().countProfiles(), c.created ? 1 : 0) << c.what;
        if (c.created) {
            EXPECT_EQ(profiles().getProfileName(0), c.stored) << c.what;
            EXPECT_EQ(stack->getTop(), nullptr) << c.what << ": the entry closes";
        } else {
            ASSERT_EQ(top<ContextNameEntry>(), entry) << c.what;
            EXPECT_EQ(entry->okButton->bDisabled, 1) << c.what;
            tapKey(DIK_ESCAPE);
            // One more frame lets the stack drop the entry that Escape closed.
            frame();
            EXPECT_EQ(stack->getTop(), nullptr) << c.what << ": Escape closes it when allowed";
            EXPECT_EQ(profiles().countProfiles(), 0) << c.what;
        }
    }
}

TEST_F(PlayerScreensTest, TheOkButtonConfirmsTheName) {
    ContextNameEntry* entry = new ContextNameEntry(1);
    stack->push(entry);
    frame();
    // Two characters are enough to enable OK, and the click confirms the name without any Return.
    type(L"Cy");
    EXPECT_EQ(entry->okButton->bDisabled, 0);
    clickItem(entry->okButton);
    frame();
    EXPECT_EQ(profiles().getProfileName(0), L"Cy");
}

TEST(ContextNameEntryTrim, DropsBlanksTabsAndLineEndsAtBothEnds) {
    struct Case { UString in, out; };
    // Tabs, carriage returns and newlines are trimmed as well as spaces, and an empty or all-blank
    // name trims to empty.
    const Case cases[] = {{L"  a b  ", L"a b"}, {L"\t\r\nx\n", L"x"}, {L" \t ", L""}, {L"", L""}, {L"q", L"q"}};
    for (const Case& c : cases) EXPECT_EQ(ContextNameEntry::trimName(c.in), c.out) << wideToUtf8(c.in);
}

TEST_F(PlayerScreensTest, PlayerRowsAndTheirTargets) {
    struct Case { float x, y; int32_t row; };
    // With three rows, each row is 30 units tall going down from y = 150. Row 0 covers y from 120
    // (not included) to 150, row 1 from 90 to 120, and row 2 from 60 to 90. In x a row covers -150
    // (included) to 150 (not included).
    const Case cases[] = {
        {-150.0f, 150.0f, 0}, {0.0f, 121.0f, 0}, {0.0f, 120.0f, 1},   // a border belongs to the row below
        {149.0f, 100.0f, 1},  {150.0f, 100.0f, -1}, {-151.0f, 100.0f, -1},
        {0.0f, 151.0f, -1},   {0.0f, 60.0f, -1},                      // three rows end at y = 60
    };
    for (const Case& c : cases) EXPECT_EQ(ContextPlayers::rowAt(Vector(c.x, c.y, 0.0f), 3), c.row) << c.x << ", " << c.y;

    ContextPlayers* screen = new ContextPlayers();
    stack->push(screen);
    frame();
    PlayerListTargets* targets = nullptr;
    screen->walk([&](BasicLink* l) {
        if (auto* t = dynamic_cast<PlayerListTargets*>(l)) targets = t;
    });
    ASSERT_NE(targets, nullptr);
    EXPECT_EQ(targets->getPointerTarget(0), SelectableRenderable::kNoTarget) << "no profile, no target";
    for (const wchar_t* name : {L"A", L"B", L"C"}) profiles().addProfile(name);
    // Row i's target is at x = -150, y = 135 - 30i, the middle of the row's height. Profiles added
    // after the screen opened already have targets, with no frame between.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(targets->getPointerTarget(i), targets->worldToPointer(Vector(-150.0f, 135.0f - 30.0f * i, 0.0f))) << i;
    EXPECT_EQ(targets->getPointerTarget(3), SelectableRenderable::kNoTarget);
    EXPECT_EQ(targets->getPointerTarget(-1), SelectableRenderable::kNoTarget);

    // The press lands on row 0's target and makes profile 0 current.
    click(targets->getPointerTarget(0));
    EXPECT_EQ(profiles().currentProfile, 0) << "a press on a row makes it current";
}

TEST_F(PlayerScreensTest, AddingStopsAtEightAndDeletingAtOne) {
    profiles().addProfile(L"Solo");
    ContextPlayers* screen = new ContextPlayers();
    stack->push(screen);
    frames(2);
    // With a single profile, Delete is disabled and Add is enabled.
    EXPECT_EQ(screen->deleteButton->bDisabled, 1);
    EXPECT_EQ(screen->addButton->bDisabled, 0);
    for (int32_t i = 2; i <= 8; ++i) profiles().addProfile(utf8ToWide("P" + std::to_string(i)));
    // One frame is enough for the buttons to follow the eighth profile: Add turns off and Delete
    // turns on.
    frame();
    EXPECT_EQ(screen->addButton->bDisabled, 1);
    EXPECT_EQ(screen->deleteButton->bDisabled, 0);
}

TEST_F(PlayerScreensTest, DeletingAsksFirstAndOnlyYesDeletes) {
    for (const wchar_t* name : {L"A", L"B", L"C"}) profiles().addProfile(name);
    // The middle profile of three is made current, and it is the one the confirmed delete removes.
    profiles().setCurrentProfile(1);
    ContextPlayers* screen = new ContextPlayers();
    stack->push(screen);
    frames(2);
    // The first round answers with the second button, which must keep all three profiles. The
    // second round answers with the first button, which deletes the profile.
    for (int32_t answer : {1, 0}) {
        clickItem(screen->deleteButton);
        frame();
        DialogScreen* dialog = top<DialogScreen>();
        ASSERT_NE(dialog, nullptr) << "the confirmation";
        EXPECT_EQ(profiles().countProfiles(), 3) << "nothing is deleted before the answer";
        clickItem(answer == 0 ? dialog->firstButton : dialog->secondButton);
        frames(3);
        ASSERT_EQ(top<ContextPlayers>(), screen);
    }
    EXPECT_EQ(profiles().countProfiles(), 2);
    EXPECT_EQ(profiles().getProfileName(0), L"A");
    EXPECT_EQ(profiles().getProfileName(1), L"C");
    // The current index stays 1, which after the delete names the third profile.
    EXPECT_EQ(profiles().currentProfile, 1) << "the next player moved into the deleted one's slot";
}

// A full disk: the main menu's save fails, the last saved files stay, and the player is told once
// in the run, by a note over the main menu.
TEST_F(PlayerScreensTest, AFailedSaveTellsThePlayerOnce) {
    // With one profile the main menu's first save succeeds, and a save that works shows no note.
    profiles().addProfile(L"Ann");
    ContextMain* menu = new ContextMain();
    stack->push(menu);
    frames(3);
    ASSERT_EQ(top<ContextMain>(), menu) << "a save that worked tells nothing";
    const std::string folder = engine.home().userFolder();

    // Back to the main menu twice with the disk full; the first return tells, the second does not.
    for (int round = 0; round < 2; ++round) {
        const std::string savedProfiles = qeltest::readFileBytes(folder + "KR7Vindledemo.pro");
        const std::string savedSettings = qeltest::readFileBytes(folder + "KR7Vindledemo.hst");
        ASSERT_FALSE(savedProfiles.empty());
        ASSERT_FALSE(savedSettings.empty());
        // Adding a profile and changing the volume give the next save different bytes, so
        // unchanged files show that nothing was written.
        profiles().addProfile(L"Bo" + std::to_wstring(round));
        app.configuration.soundVolume = round;
        {
            // While `full` is in scope, the players screen opens and closes, which brings the
            // stack back to the main menu and its save.
            qeltest::FileSizeLimit full(16);
            ContextPlayers* players = new ContextPlayers();
            stack->push(players);
            frames(2);
            players->bDone = 1;
            frames(2);
        }
        // In both rounds the save must fail and leave both files exactly as they were.
        EXPECT_TRUE(app.bLastSaveFailed);
        EXPECT_EQ(qeltest::readFileBytes(folder + "KR7Vindledemo.pro"), savedProfiles) << "round " << round;
        EXPECT_EQ(qeltest::readFileBytes(folder + "KR7Vindledemo.hst"), savedSettings) << "round " << round;
        DialogScreen* note = top<DialogScreen>();
        // In the second round the flag is set again, but no note appears.
        if (round == 1) {
            EXPECT_EQ(note, nullptr) << "told once only";
            break;
        }
        ASSERT_NE(note, nullptr) << "the player is told";
        EXPECT_EQ(note->message, theEngine->language->getText(TXT_SAVEFAILED));
        // Dismissing the note returns to the main menu before the second round.
        clickItem(note->firstButton);
        frames(3);
        ASSERT_EQ(top<ContextMain>(), menu);
    }
}

TEST(ContextHighScoresText, ScoresGetThousandSeparatorsAndAWonGameItsText) {
    // Fonts are skipped because only the formatted texts are checked.
    menutest::MenuFixture fixture(false);
    struct Case { int32_t value; const wchar_t* text; };
    const Case cases[] = {{0, L"0"}, {999, L"999"}, {1000, L"1,000"}, {100000, L"100,000"},
                          {1234567, L"1,234,567"}, {-1234, L"-1,234"}};
    // A comma goes before every group of three digits counted from the right, and the sign stays
    // in front.
    for (const Case& c : cases) EXPECT_EQ(ContextHighScores::formatScore(c.value), c.text) << c.value;
    EXPECT_EQ(ContextHighScores::formatWave(120), L"120");
    // Wave 120 is shown as a number, while 121 shows the text for a won game.
    EXPECT_EQ(ContextHighScores::formatWave(121), theEngine->language->getText(TXT_HIGHSCOREWON));
}

TEST_F(PlayerScreensTest, TheHighScoreResetAsksFirstAndClearsTheHighlight) {
    app.configuration.insertHighScore(L"Top", 500000, 30, 1, false, 0);
    // Index 0 is the row marked as the newest high score.
    app.newHighScoreIndex = 0;
    stack->push(new ContextHighScores());
    frames(2);
    ContextHighScoreOptions* options = new ContextHighScoreOptions();
    stack->push(options);
    frames(2);
    clickItem(options->resetButton);
    frame();
    DialogScreen* dialog = top<DialogScreen>();
    ASSERT_NE(dialog, nullptr);
    // Nothing is reset until the dialog is answered.
    EXPECT_EQ(app.configuration.highScores[0].score, 500000);
    clickItem(dialog->firstButton);
    frames(3);
    // After the first button confirms the reset, the top row holds 100000 with an empty name, and
    // no row is marked as new.
    EXPECT_EQ(app.configuration.highScores[0].score, 100000);
    EXPECT_EQ(app.configuration.highScores[0].name[0], 0);
    EXPECT_EQ(app.newHighScoreIndex, -1);
}
