// The unlockables shop: each item's state by keys and purchase, buying with exactly the price,
// the engine colours kept exclusive whether bought or switched, the page limits, and the strip in
// either reading order.
#include <gtest/gtest.h>

#include <vector>

#include "ContextUnlockables.h"
#include "Language.h"
#include "MenuItemButton.h"
#include "MenuItemChoice.h"
#include "MenuUnlockItem.h"
#include "ScreensTestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace unlockablestest {

namespace {

constexpr int32_t kHebrew = 6;

class UnlockablesTest : public ::testing::Test, public screenstest::ScreensFixture {
protected:
    ~UnlockablesTest() override {
        theEngine->language->setLanguage(0);
        ContextUnlockables::unlockGlideSpeed = 0.0f;
    }
    ProfileData& profile() { return app.profileManager.getCurrentProfile(); }
    ContextUnlockables* open() {
        ContextUnlockables* shop = new ContextUnlockables();
        stack->push(shop);
        step();
        return shop;
    }
    static std::vector<MenuUnlockItem*> items(ContextUnlockables* shop) {
        std::vector<MenuUnlockItem*> out;
        for (BasicLink* l = shop->strip->firstChild; l; l = l->next)
            if (auto* i = dynamic_cast<MenuUnlockItem*>(static_cast<QelBase*>(l))) out.push_back(i);
        return out;
    }
    static MenuItemChoice* choiceOf(MenuUnlockItem* item) {
        for (BasicLink* l = item->firstChild; l; l = l->next)
            if (auto* c = dynamic_cast<MenuItemChoice*>(static_cast<QelBase*>(l))) return c;
        return nullptr;
    }
    // Clicks at a point of the strip (its camera scrolled), the click taken on the next frame.
    void clickInStrip(ContextUnlockables* shop, MenuItem* item) {
        click(item->worldToPointer(item->position));
        step();
        (void)shop;
    }
};

}  // namespace

TEST_F(UnlockablesTest, StatesFollowKeysAndPurchases) {
    profile().awards[0].set(0);
    ContextUnlockables* shop = open();
    std::vector<MenuUnlockItem*> all = items(shop);
    ASSERT_EQ(all.size(), 20u);
    for (MenuUnlockItem* i : all) {
        EXPECT_EQ(i->state, MenuUnlockItem::STATE_TOO_DEAR) << i->unlockIndex;
        EXPECT_EQ(i->unlockButton, nullptr);
    }
    // The strip's order and prices.
    EXPECT_EQ(all[0]->unlockIndex, 18);
    EXPECT_EQ(all[4]->unlockIndex, 0);
    EXPECT_EQ(all[4]->cost, 40);
    EXPECT_EQ(all[19]->cost, 1000);
    EXPECT_FLOAT_EQ(all[19]->position.x, 4750.0f);
    shop->bDone = 1;
    step();

    // Exactly the price of the cheap ones: those three (and nothing dearer) can be bought; buying
    // one leaves no keys and turns the other two back.
    profile().awards[0].set(10);
    shop = open();
    all = items(shop);
    for (MenuUnlockItem* i : all)
        EXPECT_EQ(i->state, i->cost <= 10 ? MenuUnlockItem::STATE_AFFORDABLE : MenuUnlockItem::STATE_TOO_DEAR) << i->unlockIndex;
    stepFor(1.0);
    ASSERT_NE(all[1]->unlockButton, nullptr);
    clickInStrip(shop, all[1]->unlockButton);
    step();
    EXPECT_EQ(profile().awards[0].get(), 0);
    EXPECT_EQ(profile().unlocked[19], 1);
    EXPECT_EQ(profile().unlockEnabled[19], 1);
    EXPECT_EQ(all[1]->state, MenuUnlockItem::STATE_BOUGHT);
    ASSERT_NE(choiceOf(all[1]), nullptr);
    EXPECT_EQ(all[0]->state, MenuUnlockItem::STATE_TOO_DEAR);
    EXPECT_EQ(all[2]->state, MenuUnlockItem::STATE_TOO_DEAR);
    shop->bDone = 1;
    step();
}

TEST_F(UnlockablesTest, OneEngineColourAtATime) {
    // Green bought and on; orange for sale; blue bought and off.
    profile().awards[0].set(10);
    profile().unlocked[17] = 1;
    profile().unlockEnabled[17] = 1;
    profile().unlocked[19] = 1;
    profile().unlockEnabled[19] = 0;
    ContextUnlockables* shop = open();
    stepFor(1.0);
    std::vector<MenuUnlockItem*> all = items(shop);
    // Buying orange switches green off.
    ASSERT_NE(all[0]->unlockButton, nullptr);
    clickInStrip(shop, all[0]->unlockButton);
    EXPECT_EQ(profile().unlockEnabled[18], 1);
    EXPECT_EQ(profile().unlockEnabled[17], 0);
    EXPECT_EQ(profile().unlockEnabled[19], 0);
    // Blue switched on through its choice turns orange off.
    MenuItemChoice* blue = choiceOf(all[1]);
    ASSERT_NE(blue, nullptr);
    click(blue->getPointerTarget(1));
    step();
    EXPECT_EQ(profile().unlockEnabled[19], 1);
    EXPECT_EQ(profile().unlockEnabled[18], 0);
    EXPECT_EQ(profile().unlockEnabled[17], 0);
    // Switching it off changes nothing else.
    click(blue->getPointerTarget(0));
    step();
    EXPECT_EQ(profile().unlockEnabled[17] + profile().unlockEnabled[18] + profile().unlockEnabled[19], 0);
    shop->bDone = 1;
    step();
}

TEST_F(UnlockablesTest, PagesStopAtTheEndsInEitherReadingOrder) {
    struct Case { int32_t language; int32_t slot; float firstItemX; };
    const Case cases[] = {{0, 1, 0.0f}, {kHebrew, 18, 4750.0f}};
    for (const Case& c : cases) {
        theEngine->language->setLanguage(c.language);
        ContextUnlockables* shop = open();
        EXPECT_EQ(shop->centreSlot, c.slot);
        EXPECT_FLOAT_EQ(items(shop)[0]->position.x, c.firstItemX) << "the engine colours start the reading order";
        stepFor(1.0);
        EXPECT_FLOAT_EQ(shop->scroll.value, 250.0f * static_cast<float>(c.slot));
        EXPECT_EQ(shop->prevButton->bDisabled, c.slot == 1 ? 1 : 0);
        EXPECT_EQ(shop->nextButton->bDisabled, c.slot == 18 ? 1 : 0);
        EXPECT_LT(shop->prevButton->position.x, shop->nextButton->position.x);
        shop->bDone = 1;
        step();
    }
}

}  // namespace unlockablestest
