// The value selectors as the pointer uses them: arrow steps, clamping, overshoot, reading order,
// the click on every press; the choice's texts; the country table's order, letter jump and what
// it stores; the slider's bars and its applied settings; the mouse buttons' permutation.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Camera.h"
#include "CountryTable.h"
#include "MenuItemChoice.h"
#include "MenuItemCountryChoice.h"
#include "MenuItemMouseButton.h"
#include "MenuItemSlider.h"
#include "MenuItemValueSelector.h"
#include "MenuScreen.h"
#include "MenuTestSupport.h"
#include "TextIds.h"

namespace {

using menutest::StackHarness;

class ValueSelectorTest : public ::testing::Test, public StackHarness {
protected:
    // The language is reset so that a right-to-left case cannot carry over into the next test.
    void TearDown() override { theEngine->language->setLanguage(0); }
    // A screen with the item on it, pushed and activated.
    template <class Item>
    Item* onScreen(Item* item) {
        screen = new MenuScreen();
        screen->bDeleteOnClose = 1;
        screen->addItem(item, false);
        stack->push(screen);
        // Two frames let the push and the activation take effect before any input arrives.
        frames(2);
        return item;
    }
    // A press (down and up) at an item's local point.
    void pressAt(MenuItem* item, float localX) {
        // The local point goes through world space and the camera to screen pixels, so the press
        // takes the same hit-testing path as a real pointer.
        const Vector w = item->local2world(Vector(localX, 0.0f, 0.0f));
        click(screen->camera->world2screen(w.x, w.y, w.z));
    }
    MenuScreen* screen = nullptr;
};

TEST_F(ValueSelectorTest, ArrowsStepAndClampInBothReadingOrders) {
    enum Where { LEFT, RIGHT, MIDDLE };
    struct Case { const char* what; int32_t language, minimum, maximum, step, start; Where where; int32_t expected; };
    const Case cases[] = {
        {"right arrow steps up", 0, 0, 10, 1, 5, RIGHT, 6},
        {"left arrow steps down", 0, 0, 10, 1, 5, LEFT, 4},
        {"the middle changes nothing", 0, 0, 10, 1, 5, MIDDLE, 5},
        {"already at the minimum", 0, 0, 10, 1, 0, LEFT, 0},
        {"already at the maximum", 0, 0, 10, 1, 10, RIGHT, 10},
        {"an overshooting step is clamped", 0, 0, 10, 3, 9, RIGHT, 10},
        {"a value below the range is lifted", 0, 25, 125, 5, 3, MIDDLE, 25},
        {"right to left: the left arrow raises", 6, 0, 10, 1, 5, LEFT, 6},
        {"right to left: the right arrow lowers", 6, 0, 10, 1, 5, RIGHT, 4},
    };
    for (const Case& c : cases) {
        theEngine->language->setLanguage(c.language);
        int32_t value = c.start;
        MenuItemValueSelector* item =
            onScreen(new MenuItemValueSelector(L"V", L"", &value, c.minimum, c.maximum, 0.0f, 0.0f, 0.0f, c.step));
        // 104 is the local x of the arrows used throughout these tests: 128 - 24.
        const float arrow = 128.0f - 24.0f;
        // LEFT presses at -104, RIGHT at +104 and MIDDLE at 0. In Hebrew (language 6) the test
        // expects the left arrow to raise the value.
        pressAt(item, c.where == LEFT ? -arrow : (c.where == RIGHT ? arrow : 0.0f));
        EXPECT_EQ(value, c.expected) << c.what;
        EXPECT_TRUE(item->takeClicked()) << c.what << ": every press on the item is a click";
        // Each case closes its screen and runs two frames before the next one pushes a new screen.
        screen->bDone = 1;
        frames(2);
    }
}

TEST_F(ValueSelectorTest, ANarrowFrameLetsBothArrowsHitAndCancel) {
    int32_t value = 3;
    MenuItemValueSelector* item = onScreen(new MenuItemValueSelector(L"V", L"", &value, 0, 10, 0.0f, 0.0f, 0.0f, 1));
    // At width 140 the test expects both arrows to reach the centre and their steps to cancel to
    // 0.
    item->setWidth(140);
    EXPECT_EQ(item->stepAt(item->local2world(Vector())), 0);
    item->setWidth(256);
    EXPECT_EQ(item->stepAt(item->local2world(Vector(-104.0f, 0.0f, 0.0f))), -1);
    // At width 256, a point 50 units right of the left arrow's centre must give no step.
    EXPECT_EQ(item->stepAt(item->local2world(Vector(-104.0f + 50.0f, 0.0f, 0.0f))), 0) << "50 units is not closer";
}

TEST_F(ValueSelectorTest, ChoicesShowTheirTextsFromTheTableOrTheList) {
    int32_t value = 1;
    const std::vector<UString> modes = {L"640x480", L"800x600 (4:3)"};
    // Both items share one value. The table form shows the text at TXT_ENUMDETAIL0 plus the value,
    // and the list form indexes the vector.
    MenuItemChoice fromTable(L"D", L"", &value, 0, 1, 0.0f, 0.0f, 0.0f, TXT_ENUMDETAIL0);
    MenuItemChoice fromList(L"M", L"", &value, 0, 1, 0.0f, 0.0f, 0.0f, &modes);
    EXPECT_EQ(fromTable.getValueText(), theEngine->language->getText(TXT_ENUMDETAIL0 + 1));
    EXPECT_EQ(fromList.getValueText(), L"800x600 (4:3)");
    value = 7;
    // 7 is past the end of the two-entry list, and the test expects an empty text rather than a
    // failure.
    EXPECT_EQ(fromList.getValueText(), L"") << "a value past the list shows nothing";
}

TEST(CountryTable, OrderIsDashesFirstThenByCodeWithAnAfterAm) {
    // The order is built before it is read. Entry 0 must stay first, and every later code is
    // checked to be in sorted order.
    buildCountryOrder();
    EXPECT_EQ(COUNTRY_ORDER[0], 0);
    std::vector<std::wstring> codes;
    for (int32_t v = 0; v < COUNTRY_COUNT; ++v) codes.push_back(COUNTRY_TABLE[COUNTRY_ORDER[v]].code);
    EXPECT_TRUE(std::is_sorted(codes.begin() + 1, codes.end()));
    // 241 distinct indices means that no table entry is repeated or dropped in the order.
    EXPECT_EQ(std::set<int32_t>(COUNTRY_ORDER.begin(), COUNTRY_ORDER.end()).size(), 241u) << "a permutation";
    const std::vector<std::wstring> first = {L"--", L"AD", L"AE", L"AF", L"AG", L"AI", L"AL"};
    EXPECT_EQ(std::vector<std::wstring>(codes.begin(), codes.begin() + 7), first);
    const auto am = std::find(codes.begin(), codes.end(), L"AM");
    ASSERT_NE(am, codes.end());
    EXPECT_EQ(*(am + 1), L"AN");
    EXPECT_EQ(*(am + 2), L"AO");
    // Table entry 1 is AF, while AD and AE come before it in the order, so the order is not the
    // table's own order.
    EXPECT_STREQ(COUNTRY_TABLE[1].code, L"AF");
    EXPECT_FLOAT_EQ(COUNTRY_TABLE[240].longitude, 31.03f);
}

TEST_F(ValueSelectorTest, CountryLetterJumpStoresCodeAndHomeDirection) {
    int32_t value = 0;
    MenuItemCountryChoice* item = onScreen(new MenuItemCountryChoice(L"C", L"", &value, 0.0f, 0.0f, 0.0f));
    // The pointer rests on the item for one frame before any typing, so the typed characters reach
    // this item.
    moveMouse(screen->camera->world2screen(item->position.x, item->position.y, 0.0f));
    frame();
    struct Case { wchar_t typed; const wchar_t* code; };
    // Typing a moves from "--" to AD. A then goes to the next A code, AE, so case does not matter.
    // The test expects x to leave AE in place. z twice gives ZA, then ZM.
    const Case cases[] = {{L'a', L"AD"}, {L'A', L"AE"}, {L'x', L"AE"}, {L'z', L"ZA"}, {L'z', L"ZM"}};
    for (const Case& c : cases) {
        input()->typedChar = c.typed;
        stack->tickFrame();
        input()->typedChar = 0;
        EXPECT_STREQ(item->getCountry().code, c.code) << static_cast<char>(c.typed);
        EXPECT_EQ(std::string(app.configuration.countryCode, 2), wideToUtf8(c.code));
        const CountryRecord& r = item->getCountry();
        // Longitude becomes radians as lon / 180 * pi. Latitude becomes radians as lat / 90 * (pi
        // / 2), which equals lat * pi / 180.
        const Vector home = Global::sphereDirection(static_cast<float>(r.longitude / 180.0 * M_PI),
                                                    static_cast<float>(r.latitude / 90.0 * (M_PI / 2.0)));
        EXPECT_FLOAT_EQ(app.configuration.location[0], home.x) << static_cast<char>(c.typed);
        EXPECT_FLOAT_EQ(app.configuration.location[2], home.z);
        // The click each jump reports is cleared here, so it does not carry into the next case.
        item->takeClicked();
    }
    // Typing '-' on the last entry wraps to entry 0.
    EXPECT_EQ(MenuItemCountryChoice::jumpToLetter(COUNTRY_COUNT - 1, L'-'), 0) << "wraps to the start";
}

TEST(SliderBars, StandSevenUnitsApartAndMirror) {
    struct Case { int32_t bar; bool rightToLeft; float x; };
    // The bars stand 7 units apart: -84 + 23 * 7 = 77. In right-to-left order the sign of each
    // offset is flipped.
    const Case cases[] = {{0, false, -84.0f}, {23, false, 77.0f}, {0, true, 84.0f}, {23, true, -77.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(MenuItemSlider::barOffset(c.bar, c.rightToLeft), c.x) << c.bar;
}

TEST_F(ValueSelectorTest, ASliderStepAppliesTheSettingsAtOnce) {
    app.configuration.joystickDeadZone = 5;
    MenuItemSlider* item =
        onScreen(new MenuItemSlider(L"Z", L"", &app.configuration.joystickDeadZone, 0, 24, 0.0f, 0.0f, 0.0f));
    // A press on the right arrow steps the dead zone from 5 to 6. The input's dead zone becomes 6
    // / 24 * 0.5 = 0.125 at once, with no separate apply.
    pressAt(item, 104.0f);
    EXPECT_EQ(app.configuration.joystickDeadZone, 6);
    EXPECT_DOUBLE_EQ(input()->joystickDeadZone, 6.0f / 24.0f * 0.5f);
}

TEST_F(ValueSelectorTest, MouseButtonsStayAPermutation) {
    struct Case { const char* what; int32_t row; float arrow; std::array<int32_t, 3> expected; };
    const Case cases[] = {
        {"fire to right swaps with satellite fire", 0, 104.0f, {1, 0, 2}},
        {"fire at left stays, nothing swaps", 0, -104.0f, {0, 1, 2}},
        {"missile down to right swaps with satellite fire", 2, -104.0f, {0, 2, 1}},
    };
    for (const Case& c : cases) {
        GameConfiguration& s = app.configuration;
        // The three fields start as 0, 1 and 2. The item edits one of them, and the other two are
        // the ones it may swap with.
        s.mouseFire = 0, s.mouseAltFire = 1, s.mouseMissile = 2;
        int32_t* fields[3] = {&s.mouseFire, &s.mouseAltFire, &s.mouseMissile};
        int32_t* mine = fields[c.row];
        // Row 0 gets the other two fields in the order alt-fire, missile. Row 2 gets fire,
        // alt-fire.
        std::array<int32_t*, 2> others{fields[(c.row + 1) % 3], fields[(c.row + 2) % 3]};
        MenuItemMouseButton* item = onScreen(new MenuItemMouseButton(L"B", L"", mine, others, 0.0f, 0.0f, 0.0f));
        // Fire moved right to 1 takes alt-fire's value, so alt-fire gets 0. Fire moved left from 0
        // stays at 0. Missile moved left to 1 swaps with alt-fire, so alt-fire gets 2.
        pressAt(item, c.arrow);
        EXPECT_EQ((std::array<int32_t, 3>{s.mouseFire, s.mouseAltFire, s.mouseMissile}), c.expected) << c.what;
        EXPECT_FALSE(item->takeClicked()) << "the swap replaces the click";
        screen->bDone = 1;
        frames(2);
    }
}

}  // namespace
