// Every menu screen walked by the arrow keys alone, in both reading orders: from where the pointer
// stands when the screen opens, the arrows reach every target of every item shown (the solo menu's
// career panel opens for the keys). The shops' strips bring their further items to the centre with
// their page buttons, which the keys reach like any other. Then the keys do what each screen
// offers: a flag, a player's row and a typed name; the network wizard from the error report to its
// FINISH, and the uploads; the medals' pages; the network screen's buttons; the pause menu of a
// running game.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ContextAdvancedGraphics.h"
#include "ContextCareerUpload.h"
#include "ContextErrorReport.h"
#include "ContextFpsTest.h"
#include "ContextControls.h"
#include "ContextGameplay.h"
#include "ContextGraphics.h"
#include "ContextHelp.h"
#include "ContextHighScoreOptions.h"
#include "ContextHighScores.h"
#include "ContextJoystick.h"
#include "ContextJoystickPlayer1.h"
#include "ContextJoystickPlayer2.h"
#include "ContextKeyboard.h"
#include "ContextKeyboardPlayer1.h"
#include "ContextKeyboardPlayer2.h"
#include "ContextLanguageSelect.h"
#include "ContextMain.h"
#include "ContextMedals.h"
#include "ContextMedalsCareer.h"
#include "ContextMouse.h"
#include "ContextNameEntry.h"
#include "ContextNetConfig.h"
#include "ContextNetGameSettings.h"
#include "ContextNetManager.h"
#include "ContextNetTest.h"
#include "ContextOptions.h"
#include "ContextPlayers.h"
#include "ContextScoreUpload.h"
#include "ContextSound.h"
#include "ContextStartGame.h"
#include "ContextStatistics.h"
#include "ContextUnlockables.h"
#include "ContextVaza.h"
#include "ContextWorldMapLocation.h"
#include "DialogScreen.h"
#include "ExpandingPanel.h"
#include "KeyCodes.h"
#include "Language.h"
#include "LanguageFlag.h"
#include "Loader.h"
#include "MenuItemApplyToggle.h"
#include "MenuItemButton.h"
#include "MenuItemCharButton.h"
#include "MenuItemChoice.h"
#include "MenuItemCountryChoice.h"
#include "MenuItemToggle.h"
#include "MenuUnlockItem.h"
#include "MyRootObject.h"
#include "NavigationEntry.h"
#include "OverlayPause.h"
#include "PlayerListTargets.h"
#include "ScreensTestSupport.h"
#include "Texture.h"
#include "WebServiceTestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace keywalktest {

namespace {

constexpr int32_t kHebrew = 6;

// The four directions and the select button of one way of navigating the menus.
struct Controls {
    int32_t up, down, left, right, select;
};
constexpr Controls kArrows{DIK_UP, DIK_DOWN, DIK_LEFT, DIK_RIGHT, DIK_RETURN};
constexpr Controls kPad{256 + KeyCodes::JOY_UP, 256 + KeyCodes::JOY_DOWN, 256 + KeyCodes::JOY_LEFT,
                        256 + KeyCodes::JOY_RIGHT, 256 + KeyCodes::JOY_BUTTON0};

using Pixel = std::pair<int32_t, int32_t>;
Pixel pixelOf(const Vector& p) { return {static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y))}; }

class KeyWalkTest : public ::testing::Test, public screenstest::ScreensFixture {
protected:
    KeyWalkTest() {
        useGameArt();   // the main menu's logo and glows, the medals, the wizard's map and bar
        // The flag sheet lives in the language archive; the loader registers it apart.
        theEngine->fileManager->useWad(Global::getDataFilePath() + L".language.v2");
        Loader::textureRes(L"languageFlags", new Texture(L"gfx/system/languageflags.tga", 0));
        theEngine->fileManager->useWad(Global::getDataFilePath());
        theEngine->fps = 60.0;   // the frame-rate page measures what the engine reports
        MENU_NAVIGATION_MODE = 1;
        MENU_NAVIGATION_MODE_FRAME = -1;
    }
    ~KeyWalkTest() override {
        theEngine->language->setLanguage(0);
        setReadingOrderPresets(0);
        MENU_NAVIGATION_MODE = 1;
        MENU_NAVIGATION_MODE_FRAME = -1;
    }
    // The targets of the items a player sees: shown, and inside the screen.
    static std::vector<Vector> targets(MenuScreen* screen, std::vector<Vector>* offScreen = nullptr) {
        const float w = static_cast<float>(QelInput::getScreenWidth()), h = static_cast<float>(QelInput::getScreenHeight());
        std::vector<Vector> out;
        for (BasicLink* l = screen->navigationList.firstChild; l; l = l->next) {
            SelectableRenderable* item = static_cast<NavigationEntry*>(l)->link.get();
            if (!item || item->bHidden) continue;
            for (int32_t n = 0;; ++n) {
                const Vector p = item->getPointerTarget(n);
                if (p == SelectableRenderable::kNoTarget) break;
                if (p.x >= 0.0f && p.x < w && p.y > 0.0f && p.y <= h) out.push_back(p);
                else if (offScreen) offScreen->push_back(p);
            }
        }
        return out;
    }
    // How the arrows got to each place: the place before and the arrow pressed there.
    struct Route {
        Vector start;
        std::map<Pixel, std::pair<Pixel, int32_t>> via;
    };
    // The pointer's places that the arrows reach from where it stands, each arrow tried from each.
    std::set<Pixel> walk(Route* route = nullptr, const Controls& controls = kArrows) {
        QelInput* in = input();
        tapKey(controls.down);   // the first arrow puts the menus into key navigation
        step();
        std::set<Pixel> seen;
        std::vector<Vector> queue{in->pointerPosition};
        seen.insert(pixelOf(in->pointerPosition));
        if (route) route->start = in->pointerPosition;
        for (size_t i = 0; i < queue.size(); ++i) {
            for (int32_t key : {controls.up, controls.down, controls.left, controls.right}) {
                placePointer(queue[i]);
                pressKey(key);
                if (!seen.insert(pixelOf(in->pointerPosition)).second) continue;
                queue.push_back(in->pointerPosition);
                if (route) route->via[pixelOf(in->pointerPosition)] = {pixelOf(queue[i]), key};
            }
        }
        return seen;
    }
    void placePointer(const Vector& p) {
        input()->setMousePosition(p.x, p.y, p.z);
        step();
        step();
        step();
    }
    // Down in one frame, up in the next, on the game clock.
    void pressKey(int32_t key) {
        holdKey(key);
        step();
        releaseKey(key);
        step();
    }
    // The arrows alone bring the pointer onto the target, then Return presses there: the way a
    // player without a mouse uses an item. False (with the reason) when the arrows cannot.
    bool pressWithKeys(const Vector& target, const std::string& what, const Controls& controls = kArrows) {
        Route route;
        const std::set<Pixel> seen = walk(&route, controls);
        const Pixel t = pixelOf(target);
        Pixel goal{-1, -1};
        for (int32_t dx = -1; dx <= 1; ++dx)
            for (int32_t dy = -1; dy <= 1; ++dy)
                if (seen.count({t.first + dx, t.second + dy})) goal = {t.first + dx, t.second + dy};
        if (goal.first < 0) {
            ADD_FAILURE() << what << ": the arrows do not reach (" << target.x << ", " << target.y << ")";
            return false;
        }
        std::vector<int32_t> keys;
        for (Pixel p = goal; p != pixelOf(route.start); p = route.via.at(p).first)
            keys.insert(keys.begin(), route.via.at(p).second);
        placePointer(route.start);
        for (int32_t key : keys) pressKey(key);
        if (pixelOf(input()->pointerPosition) != goal) {
            ADD_FAILURE() << what << ": the arrows went elsewhere on the way back";
            return false;
        }
        pressKey(controls.select);
        // The click goes down in the frame after the release, reaches the item in the next, and the
        // screen takes it in the one after.
        step();
        step();
        step();
        return true;
    }
    bool pressWithKeys(SelectableRenderable* item, const std::string& what, int32_t target = 0,
                       const Controls& controls = kArrows) {
        return pressWithKeys(item->getPointerTarget(target), what, controls);
    }
    // Typing as the window system reports it: text for printable keys, key events for the others.
    void typeText(const std::string& utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8.c_str());
        input()->handleEvent(e);
        for (size_t i = 0; i <= utf8.size(); ++i) step();   // one typed character a frame
    }
    void typeKey(SDL_Scancode scancode) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = scancode;
        input()->handleEvent(e);
        step();
        e.type = SDL_KEYUP;
        input()->handleEvent(e);
        step();
    }
    template <class T>
    T* top() const { return dynamic_cast<T*>(stack->getTop()); }
    static bool reached(const std::set<Pixel>& seen, const Vector& target) {
        const Pixel t = pixelOf(target);
        for (int32_t dx = -1; dx <= 1; ++dx)
            for (int32_t dy = -1; dy <= 1; ++dy)
                if (seen.count({t.first + dx, t.second + dy})) return true;
        return false;
    }
    void closeAll() {
        while (stack->getTop()) {
            stack->getTop()->bDone = 1;
            step();
        }
    }
};

struct Screen {
    const char* name;
    std::function<MenuScreen*()> make;
};

TEST_F(KeyWalkTest, TheArrowsReachEveryItemOfEveryMenuScreen) {
    theEngine->bReleaseMode = false;
    app.profileManager.getCurrentProfile().awards[0].set(45);   // a few unlockables affordable
    const Screen screens[] = {
        {"main menu", [] { return new ContextMain(); }},
        {"options", [] { return new ContextOptions(); }},
        {"gameplay", [] { return new ContextGameplay(); }},
        {"controls", [] { return new ContextControls(); }},
        {"keyboard", [] { return new ContextKeyboard(); }},
        {"keys of player 1", [] { return new ContextKeyboardPlayer1(); }},
        {"keys of player 2", [] { return new ContextKeyboardPlayer2(); }},
        {"joystick", [] { return new ContextJoystick(); }},
        {"joystick of player 1", [] { return new ContextJoystickPlayer1(); }},
        {"joystick of player 2", [] { return new ContextJoystickPlayer2(); }},
        {"mouse", [] { return new ContextMouse(); }},
        {"graphics", [] { return new ContextGraphics(); }},
        {"advanced graphics", [] { return new ContextAdvancedGraphics(); }},
        {"sound", [] { return new ContextSound(); }},
        {"high scores", [] { return new ContextHighScores(); }},
        {"high-score options", [] { return new ContextHighScoreOptions(); }},
        {"players", [] { return new ContextPlayers(); }},
        {"help", [] { return new ContextHelp(); }},
        {"game chooser", [] { return new ContextStartGame(); }},
        {"solo menu", [] { return new ContextVaza(); }},
        {"two on one computer", [] { return new ContextNetGameSettings(1, false); }},
        {"local network", [] { return new ContextNetGameSettings(2, false); }},
        {"internet with friends", [] { return new ContextNetGameSettings(3, true); }},
        {"internet with anyone", [] { return new ContextNetGameSettings(3, false); }},
        {"medal cabinet", [] { return new ContextMedals(); }},
        {"statistics", [] { return new ContextStatistics(); }},
        {"unlockables", [] { return new ContextUnlockables(); }},
        {"language flags", [] { return new ContextLanguageSelect(); }},
        {"network test", [] {
             theApplication->configuration.bFullscreen = 1;   // with the run-on-desktop choice
             return new ContextNetTest();
         }},
        {"frame-rate test", [] { return new ContextFpsTest(); }},
        {"network configuration", [] { return new ContextNetConfig(); }},
        {"world map", [] { return new ContextWorldMapLocation(); }},
        {"error report", [] { return new ContextErrorReport(); }},
        {"score upload", [] { return new ContextScoreUpload(); }},
        {"career upload", [] { return new ContextCareerUpload(); }},
        {"medals' career page", [] { return new ContextMedalsCareer(); }},
        {"network screen", [] { return new ContextNetManager(3, false, false); }},
        {"question", [] {
             DialogScreen* d = new DialogScreen();
             d->message = L"Really?";
             d->firstLabel = L"Yes";
             d->secondLabel = L"No";
             d->layout();
             return static_cast<MenuScreen*>(d);
         }},
    };
    for (int32_t language : {0, kHebrew}) {
        theEngine->language->setLanguage(language);
        for (const Screen& s : screens) {
            const std::string what = std::string(s.name) + (language ? " (Hebrew)" : "");
            MENU_NAVIGATION_MODE = 1;
            MENU_NAVIGATION_MODE_FRAME = -1;
            MenuScreen* screen = s.make();
            stack->push(screen);
            step();
            const std::set<Pixel> seen = walk();
            std::vector<Vector> offScreen;
            const std::vector<Vector> all = targets(screen, &offScreen);
            EXPECT_FALSE(all.empty()) << what;
            for (const Vector& t : all) EXPECT_TRUE(reached(seen, t)) << what << ": target (" << t.x << ", " << t.y << ")";
            // Only the shops' strips hold items beyond the screen, brought in by their page buttons.
            if (!dynamic_cast<ContextUnlockables*>(screen))
                for (const Vector& t : offScreen) ADD_FAILURE() << what << ": off the screen at (" << t.x << ", " << t.y << ")";
            if (auto* vaza = dynamic_cast<ContextVaza*>(screen)) {
                EXPECT_TRUE(vaza->careerPanel->bExpanded) << what;
                for (MenuItem* career : vaza->careerPanel->members)
                    EXPECT_TRUE(reached(seen, career->getPointerTarget(0))) << what << ": a career button";
            }
            closeAll();
        }
    }
}

// The shop's further items come to the centre by its next-page button, reached and pressed with
// the keys; each item's button or choice is then reached by the arrows.
TEST_F(KeyWalkTest, TheKeysPageThroughTheShop) {
    app.profileManager.getCurrentProfile().awards[0].set(2000);
    for (int32_t language : {0, kHebrew}) {
        theEngine->language->setLanguage(language);
        MENU_NAVIGATION_MODE = 1;
        ContextUnlockables* shop = new ContextUnlockables();
        stack->push(shop);
        stepFor(1.0);
        std::set<int32_t> centred;   // items whose button or choice the arrows reached
        for (int32_t page = 0; page < 19; ++page) {
            const std::set<Pixel> seen = walk();
            for (const Vector& t : targets(shop))
                EXPECT_TRUE(reached(seen, t)) << "language " << language << ", page " << page << ": (" << t.x << ", " << t.y << ")";
            for (BasicLink* l = shop->strip->firstChild; l; l = l->next) {
                auto* item = dynamic_cast<MenuUnlockItem*>(static_cast<QelBase*>(l));
                if (item && reached(seen, item->getPointerTarget(0))) centred.insert(item->unlockIndex);
            }
            // Next page: the pointer onto the page button by the arrows, then Return.
            MenuItemButton* next = language ? shop->prevButton : shop->nextButton;
            if (next->bDisabled) next = language ? shop->nextButton : shop->prevButton;
            const Vector target = next->getPointerTarget(0);
            ASSERT_TRUE(reached(seen, target)) << "language " << language << ", page " << page;
            input()->setMousePosition(target.x, target.y, target.z);
            step();
            step();
            step();
            tapKey(DIK_RETURN);
            stepFor(1.0);
        }
        EXPECT_EQ(centred.size(), 20u) << "language " << language;
        closeAll();
    }
}

// The flags screen: Return on a flag chooses its language and lets loading go on. The players
// screen: Return on a row makes that player current, on ADD opens the name entry, where the keys
// type the name (Backspace takes the last letter back) and Return confirms it.
TEST_F(KeyWalkTest, TheKeysChooseAFlagAPlayerAndTypeAName) {
    ContextLanguageSelect* flags = new ContextLanguageSelect();
    stack->push(flags);
    step();
    LanguageFlag* german = nullptr;
    for (BasicLink* l = flags->firstChild; l; l = l->next)
        if (auto* f = dynamic_cast<LanguageFlag*>(static_cast<QelBase*>(l)); f && f->languageIndex == 2) german = f;
    ASSERT_NE(german, nullptr);
    theEngine->defaultLanguage = -1;
    ASSERT_TRUE(pressWithKeys(german, "the German flag"));
    step();
    EXPECT_EQ(theEngine->defaultLanguage, 2);
    EXPECT_EQ(stack->getTop(), nullptr) << "the choice closes the flags";

    ProfileManager& profiles = app.profileManager;
    profiles.addProfile(L"Bea");
    profiles.addProfile(L"Cid");
    profiles.setCurrentProfile(0);
    stack->push(new ContextMain());   // beneath, so that the stack does not run empty
    ContextPlayers* players = new ContextPlayers();
    stack->push(players);
    step();
    PlayerListTargets* rows = nullptr;
    for (BasicLink* l = players->firstChild; l; l = l->next)
        if (auto* r = dynamic_cast<PlayerListTargets*>(static_cast<QelBase*>(l))) rows = r;
    ASSERT_NE(rows, nullptr);
    for (int32_t row : {2, 1}) {
        ASSERT_TRUE(pressWithKeys(rows, "row " + std::to_string(row), row));
        EXPECT_EQ(profiles.currentProfile, row);
    }
    ASSERT_TRUE(pressWithKeys(players->addButton, "ADD"));
    step();
    ASSERT_NE(top<ContextNameEntry>(), nullptr);
    typeText("Dox");
    typeKey(SDL_SCANCODE_BACKSPACE);
    typeText("t");
    pressKey(DIK_DOWN);   // the arrows belong to the typing here: nothing moves, nothing is typed
    typeKey(SDL_SCANCODE_RETURN);
    step();
    EXPECT_EQ(stack->getTop(), players);
    ASSERT_EQ(profiles.countProfiles(), 4);
    EXPECT_EQ(profiles.getProfileName(profiles.currentProfile), L"Dot");
    // DELETE asks first; YES by the keys deletes the current player.
    ASSERT_TRUE(pressWithKeys(players->deleteButton, "DELETE"));
    DialogScreen* question = top<DialogScreen>();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(pressWithKeys(question->firstButton, "YES"));
    step();
    EXPECT_EQ(stack->getTop(), players);
    EXPECT_EQ(profiles.countProfiles(), 3);
    closeAll();
}

// Before any mouse is seen (a first start) the name entry shows its letter grid: a pad spells the
// name on it and reaches OK, the grid staying under the pad, while the keyboard still only types:
// Return confirms the name even with the pointer on a letter.
TEST_F(KeyWalkTest, APadSpellsANameOnTheLetterGrid) {
    input()->setInputMode(QelInput::MODE_KEYBOARD);
    stack->push(new ContextMain());
    ContextNameEntry* entry = new ContextNameEntry(0);
    stack->push(entry);
    step();
    ASSERT_TRUE(entry->bLetterGrid);
    auto gridKey = [&](int32_t code) -> MenuItemCharButton* {
        for (BasicLink* l = entry->firstChild; l; l = l->next)
            if (auto* key = dynamic_cast<MenuItemCharButton*>(static_cast<QelBase*>(l)); key && key->value == code)
                return key;
        return nullptr;
    };
    const int32_t spelling[] = {'j', 'o', ContextNameEntry::kBackspace, 'o', 'e'};
    for (int32_t code : spelling) {
        MenuItemCharButton* key = gridKey(code);
        ASSERT_NE(key, nullptr) << "the grid stays under the pad: " << code;
        ASSERT_TRUE(pressWithKeys(key, "the grid's key " + std::to_string(code), 0, kPad));
    }
    EXPECT_EQ(entry->nameText, L"joe");
    EXPECT_TRUE(reached(walk(nullptr, kPad), entry->okButton->getPointerTarget(0))) << "OK";
    typeKey(SDL_SCANCODE_RETURN);
    step();
    EXPECT_NE(stack->getTop(), entry);
    EXPECT_EQ(app.profileManager.getProfileName(app.profileManager.currentProfile), L"joe");
    closeAll();
}

// From the error report, with the network not set up yet: its wizard button, HELP and the
// run-on-desktop switch of the first page, then each page's NEXT, the connection and the country
// by their arrows, and FINISH, all by the keys; back on the report NEXT now sends it. The score
// and career uploads send and finish by the keys as well.
TEST_F(KeyWalkTest, TheKeysRunTheNetworkWizardAndTheUploads) {
    GameConfiguration& c = app.configuration;
    c.bFullscreen = 1;
    stack->push(new ContextMain());
    ContextErrorReport* report = new ContextErrorReport();
    stack->push(report);
    step();
    ASSERT_NE(report->wizardButton, nullptr);
    ASSERT_TRUE(pressWithKeys(report->wizardButton, "the report's wizard button"));
    step();
    ContextNetTest* test = top<ContextNetTest>();
    ASSERT_NE(test, nullptr);
    ASSERT_TRUE(pressWithKeys(test->helpButton, "HELP"));
    ASSERT_NE(top<ContextHelp>(), nullptr);
    pressKey(DIK_ESCAPE);
    step();
    ASSERT_EQ(stack->getTop(), test);
    ASSERT_TRUE(test->bRunTestOnDesktop) << "a first wizard runs on the desktop";
    ASSERT_TRUE(pressWithKeys(test->desktopToggle, "RUN TEST ON DESKTOP"));
    EXPECT_FALSE(test->bRunTestOnDesktop);
    {
        menutest::LoopbackWebService web("HTTP/1.0 200 OK\r\n\r\nfine\n");
        ASSERT_TRUE(pressWithKeys(test->nextButton, "the network test's NEXT"));
        ASSERT_NE(test->formPost, nullptr) << "off the desktop the first NEXT starts the test";
        EXPECT_EQ(c.bFullscreen, 1);
        ASSERT_TRUE(menutest::framesUntil(*this, [&] { return !test->nextButton->bDisabled; }));
        web.request();
    }
    ASSERT_TRUE(pressWithKeys(test->nextButton, "the network test's NEXT after the test"));
    step();
    ContextFpsTest* fps = top<ContextFpsTest>();
    ASSERT_NE(fps, nullptr);
    ASSERT_TRUE(stepUntil([&] { return !fps->nextButton->bDisabled; }, 4.0)) << "the measurement passes";
    ASSERT_TRUE(pressWithKeys(fps->nextButton, "the frame-rate test's NEXT"));
    step();
    ContextNetConfig* config = top<ContextNetConfig>();
    ASSERT_NE(config, nullptr);
    c.connectionType = 2;
    ASSERT_TRUE(pressWithKeys(config->connectionItem, "the connection's lower arrow", 0));
    EXPECT_EQ(c.connectionType, 1);
    EXPECT_EQ(c.maxPlayers, 3) << "the players follow the connection";
    ASSERT_TRUE(pressWithKeys(config->nextButton, "the configuration's NEXT"));
    step();
    ContextWorldMapLocation* map = top<ContextWorldMapLocation>();
    ASSERT_NE(map, nullptr);
    step();
    EXPECT_TRUE(map->finishButton->bDisabled) << "no place chosen yet";
    const int32_t country = c.country;
    ASSERT_TRUE(pressWithKeys(map->countryItem, "the country's higher arrow", 1));
    EXPECT_NE(c.country, country);
    step();
    EXPECT_FALSE(map->finishButton->bDisabled) << "a country is a place";
    ASSERT_TRUE(pressWithKeys(map->finishButton, "FINISH"));
    step();
    step();
    EXPECT_EQ(c.bNetworkConfigured, 1);
    ASSERT_EQ(stack->getTop(), report) << "the whole wizard leaves";
    EXPECT_TRUE(report->wizardButton->bDisabled);
    EXPECT_FALSE(report->nextButton->bDisabled);

    // The three pages that post: NEXT sends, FINISH closes.
    struct Upload { const char* what; std::function<UploadScreen*()> open; };
    const Upload uploads[] = {
        {"error report", [&] { return report; }},
        {"score upload", [] { return new ContextScoreUpload(); }},
        {"career upload", [] { return new ContextCareerUpload(); }},
    };
    for (const Upload& u : uploads) {
        UploadScreen* page = u.open();
        if (page != report) stack->push(page);
        step();
        menutest::LoopbackWebService web("HTTP/1.0 200 OK\r\n\r\nthanks\n");
        ASSERT_TRUE(pressWithKeys(page->nextButton, std::string(u.what) + ": NEXT"));
        ASSERT_NE(page->formPost, nullptr) << u.what;
        ASSERT_TRUE(menutest::framesUntil(*this, [&] { return !page->nextButton->bDisabled; })) << u.what;
        web.request();
        ASSERT_TRUE(pressWithKeys(page->nextButton, std::string(u.what) + ": FINISH"));
        step();
        EXPECT_NE(stack->getTop(), page) << u.what;
    }
    closeAll();
}

// The medals' career page goes from its first page to its last and back by its page buttons; the
// network screen tries again and starts anyway by the keys, and CANCEL leaves it.
TEST_F(KeyWalkTest, TheKeysPageTheMedalsAndRunTheNetworkScreen) {
    ContextMedalsCareer::medalGlideSpeed = 0.0f;
    stack->push(new ContextMain());
    ContextMedalsCareer* medals = new ContextMedalsCareer();
    stack->push(medals);
    stepFor(1.0);
    int32_t presses = 0;
    while (!medals->nextButton->bDisabled && presses < 20) {
        ASSERT_TRUE(pressWithKeys(medals->nextButton, "the next page"));
        ++presses;
    }
    EXPECT_EQ(presses, ContextMedalsCareer::kLastSlot - ContextMedalsCareer::kFirstSlot);
    EXPECT_EQ(medals->centreSlot, ContextMedalsCareer::kLastSlot);
    ASSERT_TRUE(pressWithKeys(medals->prevButton, "the previous page"));
    EXPECT_EQ(medals->centreSlot, ContextMedalsCareer::kLastSlot - 1);
    medals->bDone = 1;
    step();

    // Without a master server an internet game stops at once and offers TRYAGAIN.
    ContextNetManager* manager = new ContextNetManager(3, false, false);
    stack->push(manager);
    step();
    ASSERT_EQ(manager->state, ContextNetManager::STATE_STOPPED);
    const size_t visits = manager->visitedStates.size();
    ASSERT_TRUE(pressWithKeys(manager->tryAgainButton, "TRYAGAIN"));
    EXPECT_GT(manager->visitedStates.size(), visits) << "TRYAGAIN begins anew";
    // With one, the wait for a match ends in STARTANYWAY.
    screenstest::FakeMasterServer master;
    app.configuration.masterServer = master.address();
    ASSERT_TRUE(pressWithKeys(manager->tryAgainButton, "TRYAGAIN"));
    ASSERT_TRUE(stepUntil([&] { return !master.heartbeats().empty(); }, 2.0));
    MasterServerMessage::Reply registered;
    registered.type = MasterServerMessage::TYPE_REGISTERED;
    registered.interval = 600.0;
    master.reply(registered, master.lastSource);
    ASSERT_TRUE(stepUntil([&] { return !manager->startAnywayButton->bHidden; }, 12.0));
    ASSERT_TRUE(pressWithKeys(manager->startAnywayButton, "STARTANYWAY"));
    EXPECT_TRUE(manager->amHost) << "STARTANYWAY hosts";
    ASSERT_TRUE(stepUntil([&] { return manager->state == ContextNetManager::STATE_PLAYING; }, 5.0));
    manager->client->quitReason = NetRole::QUIT_USERQUIT;
    step();
    ASSERT_EQ(manager->state, ContextNetManager::STATE_STOPPED);
    ASSERT_TRUE(pressWithKeys(manager->cancelButton, "CANCEL"));
    step();
    EXPECT_NE(stack->getTop(), manager);
    closeAll();
}

// In a running solo game Escape opens the pause menu; the keys reach its three items, Return on
// the mute switch mutes, on RESUME the game goes on, and on QUIT the game ends.
TEST_F(KeyWalkTest, TheKeysWorkThePauseMenu) {
    stack->push(new ContextMain());
    ContextNetManager* manager = new ContextNetManager(0, false, false);
    stack->push(manager);
    ASSERT_TRUE(stepUntil([&] { return manager->state == ContextNetManager::STATE_PLAYING; }, 5.0));
    stepFor(1.0);
    auto pauseMenu = [&]() -> OverlayPause* {
        auto* root = manager->client ? dynamic_cast<MyRootObject*>(manager->client->root) : nullptr;
        return root ? dynamic_cast<OverlayPause*>(root->contextOverlay.get()) : nullptr;
    };
    for (int32_t round = 0; round < 2; ++round) {
        pressKey(DIK_ESCAPE);
        ASSERT_TRUE(stepUntil([&] { return pauseMenu() != nullptr; }, 2.0)) << "round " << round;
        stepFor(0.25);
        OverlayPause* pause = pauseMenu();
        const std::set<Pixel> seen = walk();
        MenuItemApplyToggle* mute = nullptr;
        for (BasicLink* l = pause->firstChild; l; l = l->next)
            if (auto* m = dynamic_cast<MenuItemApplyToggle*>(static_cast<QelBase*>(l))) mute = m;
        ASSERT_NE(mute, nullptr);
        for (MenuItem* item : {static_cast<MenuItem*>(pause->resumeItem), static_cast<MenuItem*>(pause->quitItem),
                               static_cast<MenuItem*>(mute)})
            EXPECT_TRUE(reached(seen, item->getPointerTarget(0))) << "round " << round << ": " << wideToUtf8(item->caption);
        if (round == 0) {
            const uint8_t muted = app.configuration.bMuteAudio;
            ASSERT_TRUE(pressWithKeys(mute, "MUTE AUDIO"));
            EXPECT_NE(app.configuration.bMuteAudio, muted);
            ASSERT_TRUE(pressWithKeys(pause->resumeItem, "RESUME"));
            ASSERT_TRUE(stepUntil([&] { return pauseMenu() == nullptr; }, 2.0)) << "RESUME closes the pause";
            EXPECT_EQ(manager->state, ContextNetManager::STATE_PLAYING);
            stepFor(0.5);
        } else {
            ASSERT_TRUE(pressWithKeys(pause->quitItem, "QUIT GAME"));
            ASSERT_TRUE(stepUntil([&] { return stack->getTop() != manager; }, 2.0)) << "QUIT ends the game";
        }
    }
    closeAll();
}

}  // namespace

}  // namespace keywalktest
