// Right to left on the menu screens: what mirrors (items, expanding panels, the captions of
// toggles and choice rows, the credits' caption and name) and what keeps its place (panels,
// labels, items moved later), and that every paragraph of a dialog or a console takes its lines
// from the end of the stored text.
#include "CreditsScroller.h"
#include "DialogScreen.h"
#include "ExpandingPanel.h"
#include "Language.h"
#include "MenuItem.h"
#include "MenuItemButton.h"
#include "MenuItemToggle.h"
#include "MenuItemValueButton.h"
#include "MenuPanel.h"
#include "MenuScreen.h"
#include "MenuTestSupport.h"
#include "MessageConsole.h"
#include "TextLabel.h"

namespace rtllayout {

constexpr int32_t kHebrew = 6;

// Hebrew is the one language that reads right to left; the presets follow the next screen.
class RightToLeftLayoutTest : public ::testing::Test {
protected:
    void TearDown() override {
        theEngine->language->setLanguage(0);
        setReadingOrderPresets(0);
    }
    void useLanguage(int32_t language) {
        theEngine->language->setLanguage(language);
        MenuScreen presets;   // every screen writes the presets its items read
    }
    menutest::MenuFixture fixture;
};

// The texts of a dialog's message labels, top to bottom.
std::vector<UString> dialogLines(DialogScreen& dialog) {
    std::vector<std::pair<float, UString>> rows;
    for (BasicLink* l = dialog.firstChild; l; l = l->next)
        if (auto* t = dynamic_cast<TextLabel*>(static_cast<QelBase*>(l))) rows.emplace_back(t->position.y, t->text);
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<UString> out;
    for (const auto& r : rows) out.push_back(r.second);
    return out;
}

TEST_F(RightToLeftLayoutTest, ItemsAndExpandingPanelsMirrorWhilePanelsLabelsAndMovedItemsStay) {
    struct Case { int32_t language; float sign; int32_t start, end; };
    const Case cases[] = {{0, 1.0f, MenuItem::CAPTION_LEFT, MenuItem::CAPTION_RIGHT},
                          {kHebrew, -1.0f, MenuItem::CAPTION_RIGHT, MenuItem::CAPTION_LEFT}};
    for (const Case& c : cases) {
        useLanguage(c.language);
        MenuItemButton item(L"Caption", L"", 200.0f, 10.0f, 0.0f);
        EXPECT_FLOAT_EQ(item.position.x, 200.0f * c.sign) << c.language;
        EXPECT_FLOAT_EQ(item.highlightFrame.position.x, 200.0f * c.sign) << c.language;
        EXPECT_EQ(item.captionLocation, MenuItem::CAPTION_INSIDE) << c.language;
        bool flag = false;
        int32_t choice = 0;
        MenuItemToggle toggle(L"Caption", L"", &flag, 0.0f, 0.0f, 0.0f);
        MenuItemValueButton choiceRow(L"Caption", L"", &choice, 1, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(toggle.captionLocation, c.start) << "a toggle's caption before its box, language " << c.language;
        EXPECT_EQ(choiceRow.captionLocation, c.end) << "a choice row's caption after its box, language " << c.language;
        item.setPosition(120.0f, 10.0f, 0.0f);
        EXPECT_FLOAT_EQ(item.position.x, 120.0f) << "a later move is not mirrored again, language " << c.language;

        ExpandingPanel expanding(L"More", true, 200.0f, 0.0f, 0.0f, 300.0f, 200.0f);
        EXPECT_FLOAT_EQ(expanding.position.x, 200.0f * c.sign) << c.language;
        MenuPanel panel(L"Frame", true, 200.0f, 0.0f, 0.0f, 300.0f, 200.0f);
        EXPECT_FLOAT_EQ(panel.position.x, 200.0f) << "a plain panel keeps its place, language " << c.language;
        TextLabel label(L"Text", nullptr, 0xffffffffu, 200.0f, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ(label.position.x, 200.0f) << "labels are placed by their screens, language " << c.language;
    }
}

TEST_F(RightToLeftLayoutTest, DialogsConsolesAndCreditsFollowTheReadingOrder) {
    struct Case { int32_t language; const wchar_t* top; const wchar_t* bottom; const wchar_t* credit; };
    const Case cases[] = {
        {0, L"first", L"second", L"Role      Name"},
        {kHebrew, L"second", L"first", L"Name      Role"},   // stored last line first
    };
    for (const Case& c : cases) {
        useLanguage(c.language);
        DialogScreen dialog;
        dialog.firstLabel = L"";
        dialog.message = L"first|second";
        dialog.layout();
        EXPECT_EQ(dialogLines(dialog), (std::vector<UString>{c.top, c.bottom})) << c.language;

        MessageConsole console;
        console.addMessage(L"first|second");
        ASSERT_EQ(console.lines.size(), 2u) << c.language;
        EXPECT_EQ(console.lines[0], c.top) << c.language;
        EXPECT_EQ(console.lines[1], c.bottom) << c.language;

        fixture.app.configuration.detail = 0;
        CreditsScroller credits;
        credits.addLine(L"Role", L"Name");
        const TextLabel* row = static_cast<const TextLabel*>(credits.rows->firstChild);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text, c.credit) << c.language;
        EXPECT_LT(row->position.x, 0.0f) << "the row starts left of the centre line, language " << c.language;
    }
}

}  // namespace rtllayout
