// Every menu screen walked by the arrow keys alone, in both reading orders: from where the pointer
// stands when the screen opens, the arrows reach every target of every item shown (the solo menu's
// career panel opens for the keys). The shops' strips bring their further items to the centre with
// their page buttons, which the keys reach like any other.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ContextAdvancedGraphics.h"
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
#include "ContextMain.h"
#include "ContextMedals.h"
#include "ContextMouse.h"
#include "ContextNetGameSettings.h"
#include "ContextOptions.h"
#include "ContextPlayers.h"
#include "ContextSound.h"
#include "ContextStartGame.h"
#include "ContextStatistics.h"
#include "ContextUnlockables.h"
#include "ContextVaza.h"
#include "DialogScreen.h"
#include "ExpandingPanel.h"
#include "KeyCodes.h"
#include "Language.h"
#include "MenuItemButton.h"
#include "MenuUnlockItem.h"
#include "NavigationEntry.h"
#include "ScreensTestSupport.h"

namespace {

constexpr int32_t kHebrew = 6;

using Pixel = std::pair<int32_t, int32_t>;
Pixel pixelOf(const Vector& p) { return {static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y))}; }

class KeyWalkTest : public ::testing::Test, public screenstest::ScreensFixture {
protected:
    KeyWalkTest() {
        useGameArt();   // the main menu's logo and glows, the medals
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
    // The pointer's places that the arrows reach from where it stands, each arrow tried from each.
    std::set<Pixel> walk() {
        QelInput* in = input();
        tapKey(DIK_DOWN);   // the first arrow puts the menus into key navigation
        step();
        std::set<Pixel> seen;
        std::vector<Vector> queue{in->pointerPosition};
        seen.insert(pixelOf(in->pointerPosition));
        for (size_t i = 0; i < queue.size(); ++i) {
            for (int32_t key : {DIK_UP, DIK_DOWN, DIK_LEFT, DIK_RIGHT}) {
                in->setMousePosition(queue[i].x, queue[i].y, queue[i].z);
                step();
                step();
                step();
                holdKey(key);
                step();
                releaseKey(key);
                step();
                if (seen.insert(pixelOf(in->pointerPosition)).second) queue.push_back(in->pointerPosition);
            }
        }
        return seen;
    }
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

}  // namespace
