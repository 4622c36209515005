// The name entry's letter grid, which the screen adds when there is no mouse: 26 letters, space
// and backspace in their places, and a grid key wins over a key typed in the same frame.
#include "ContextNameEntry.h"
#include "MenuItemCharButton.h"
#include "MenuTestSupport.h"

namespace {

class LetterGridTest : public ::testing::Test, public menutest::StackHarness {
protected:
    void TearDown() override { input()->inputMode = QelInput::MODE_NONE; }
    // The grid key of a character code, or null.
    MenuItemCharButton* gridKey(ContextNameEntry* entry, int32_t code) {
        for (BasicLink* l = entry->firstChild; l; l = l->next)
            if (auto* key = dynamic_cast<MenuItemCharButton*>(static_cast<QelBase*>(l)))
                if (key->value == code) return key;
        return nullptr;
    }
    // One frame in which the keyboard types c.
    void frameTyping(int32_t c) {
        ++theEngine->frameCount;
        theEngine->frameTimer.previousTickTime = theEngine->frameTimer.tickTime;
        theEngine->frameTimer.tickTime += kFrameTime;
        input()->update();
        input()->typedChar = c;
        stack->tickFrame();
        input()->advanceTypedChar();
    }
    int32_t gridKeys(ContextNameEntry* entry) {
        int32_t n = 0;
        for (BasicLink* l = entry->firstChild; l; l = l->next)
            if (dynamic_cast<MenuItemCharButton*>(static_cast<QelBase*>(l))) ++n;
        return n;
    }
};

}  // namespace

TEST_F(LetterGridTest, OnlyWithoutAMouseAndInItsPlaces) {
    input()->inputMode = QelInput::MODE_MOUSE;
    ContextNameEntry* entry = new ContextNameEntry(1);
    EXPECT_EQ(gridKeys(entry), 0);
    input()->inputMode = QelInput::MODE_KEYBOARD;
    entry->nameText = L"Kept";
    entry->onInputModeChange();
    EXPECT_EQ(gridKeys(entry), 28);
    EXPECT_EQ(entry->nameText, L"Kept") << "a new layout keeps the typed name";
    struct Case { int32_t code; float x, y; };
    const Case cases[] = {{'a', -222, 50}, {'g', 222, 50}, {'h', -222, 0}, {'z', 74, -100}, {' ', 148, -100}, {8, 222, -100}};
    for (const Case& c : cases) {
        MenuItemCharButton* key = gridKey(entry, c.code);
        ASSERT_NE(key, nullptr) << c.code;
        EXPECT_FLOAT_EQ(key->position.x, c.x) << c.code;
        EXPECT_FLOAT_EQ(key->position.y, c.y) << c.code;
    }
    EXPECT_FLOAT_EQ(entry->okButton->position.y, -150.0f);
    delete entry;
}

TEST_F(LetterGridTest, AGridKeyBeatsATypedKeyInTheSameFrame) {
    input()->inputMode = QelInput::MODE_KEYBOARD;
    ContextNameEntry* entry = new ContextNameEntry(1);
    // The pointer drives the grid from here on; the layout stays the touch one.
    input()->inputMode = QelInput::MODE_MOUSE;
    stack->push(entry);
    frames(2);
    const Vector at = gridKey(entry, 'a')->getPointerTarget(0);
    moveMouse(at);
    frame();
    input()->handleMouseButtonDown(windowX(at), windowY(at), 0);
    frame();
    input()->handleMouseButtonUp(windowX(at), windowY(at), 0);
    frameTyping('z');   // typed in the frame the grid key clicks
    EXPECT_EQ(entry->nameText, L"a");
    frameTyping('q');
    EXPECT_EQ(entry->nameText, L"aq") << "alone, the typed key counts";
}
