// The key-binding item with its capture pop-up, and the one-line text field: what they take, what
// they leave alone, and where the result goes.
#include <memory>

#include "KeyCapturePopup.h"
#include "KeyCodes.h"
#include "MenuItemKeyBinding.h"
#include "MenuItemTextInput.h"
#include "MenuScreen.h"
#include "MenuTestSupport.h"

namespace {

// The fixture uses the harness's app, stack and frame and input helpers for every test of the
// fixture.
class BindingItemsTest : public ::testing::Test, public menutest::StackHarness {
protected:
    // A screen holding one key-binding item for player 2's fire key.
    MenuItemKeyBinding* bindingScreen() {
        MenuScreen* screen = new MenuScreen();
        screen->bDeleteOnClose = 1;
        MenuItemKeyBinding* item =
            new MenuItemKeyBinding(L"Fire", L"", &app.configuration.keyFire[1], 0.0f, 0.0f, 0.0f);
        screen->addItem(item, true);
        stack->push(screen);
        frames(2);
        return item;
    }
    // This clicks the item's pointer target 0 and then runs one frame, so the press is handled.
    void pressOn(MenuItem* item) {
        click(item->getPointerTarget(0));
        frame();
    }
};

// A field that counts what characterTyped saw.
class CountingField : public MenuItemTextInput {
public:
    using MenuItemTextInput::MenuItemTextInput;
    // Because the base is not called, this only counts. The case table still expects the text to
    // change, so the editing happens elsewhere in tick.
    void characterTyped(int32_t) override { ++typedCalls; }
    int typedCalls = 0;
};

}  // namespace

// Player 2's fire key starts at 42. Escape closes the pop-up and keeps it. A caught DIK_RIGHT,
// which is player 1's right key, becomes the fire key and clears keyRight[0] to 0, while
// keyFire[0] stays 57.
TEST_F(BindingItemsTest, ACaughtKeyMovesHereAndEscapeKeepsTheBinding) {
    MenuItemKeyBinding* item = bindingScreen();
    EXPECT_EQ(app.configuration.keyFire[1], 42);

    pressOn(item);
    ASSERT_NE(dynamic_cast<KeyCapturePopup*>(stack->getTop()), nullptr) << "a press opens the pop-up";
    tapKey(DIK_ESCAPE);
    frames(3);
    EXPECT_EQ(app.configuration.keyFire[1], 42) << "Escape leaves the binding";
    EXPECT_EQ(dynamic_cast<KeyCapturePopup*>(stack->getTop()), nullptr);

    pressOn(item);
    ASSERT_NE(dynamic_cast<KeyCapturePopup*>(stack->getTop()), nullptr);
    tapKey(DIK_RIGHT);   // player 1's right key
    frames(3);
    EXPECT_EQ(app.configuration.keyFire[1], DIK_RIGHT);
    EXPECT_EQ(app.configuration.keyRight[0], 0) << "the key left the action that held it";
    EXPECT_EQ(app.configuration.keyFire[0], 57);
}

// Building the pop-up clears the target from 99 to 0. Holding A for one frame stores DIK_A while
// the pop-up stays on top. After the release and two more frames, the stack is empty and the code
// is still DIK_A.
TEST(KeyCapturePopupAlone, StartsEmptyAndClosesTheFrameAfterACatch) {
    menutest::StackHarness h;
    int32_t code = 99;
    KeyCapturePopup* popup = new KeyCapturePopup(L"t", L"m", &code);
    EXPECT_EQ(code, 0);
    h.stack->push(popup);
    h.frames(2);
    h.holdKey(DIK_A);
    h.frame();
    EXPECT_EQ(code, DIK_A);
    EXPECT_EQ(h.stack->getTop(), popup) << "still open in the frame of the catch";
    h.releaseKey(DIK_A);
    h.frames(2);
    EXPECT_EQ(h.stack->getTop(), nullptr);
    EXPECT_EQ(code, DIK_A);
}

// One character is fed per tick, and bAlwaysHovered lets the field take input without the pointer.
// In typedCalls, the 'd' typed at full length in "abcd\bx" is not counted (5 calls for 6
// characters). Refused characters such as '~' and 'é' are counted, and a backspace on an empty
// field is not.
TEST(MenuItemTextInputTyping, TakesOnlyWhatItAllows) {
    menutest::MenuFixture fixture;
    struct Case {
        const char* what;
        UString allowed;   // empty: the default set
        int32_t maxLength;
        UString typed;
        UString result;
        int typedCalls;
    };
    const Case cases[] = {
        {"letters and blanks", L"", 25, L"ab c", L"ab c", 4},
        {"stops at its length but backspace still works", L"", 3, L"abcd\bx", L"abx", 5},
        {"tilde and a diacritic are not allowed", L"", 25, L"a~\u00e9b", L"ab", 4},
        {"the grave accent is not allowed, the apostrophe is", L"", 25, L"`'", L"'", 2},
        {"Return is never appended but is reported", L"", 25, L"a\r", L"a", 2},
        {"backspace on an empty field does nothing", L"", 25, L"\b\b", L"", 0},
        {"a port field takes digits only", L"0123456789", 5, L"8a0x80", L"8080", 6},
    };
    for (const Case& c : cases) {
        UString target = L"";
        CountingField field(L"", L"", &target, c.maxLength, 0.0f, 0.0f, 0.0f);
        if (!c.allowed.empty()) field.allowedCharacters = c.allowed;
        field.bAlwaysHovered = 1;
        for (wchar_t ch : c.typed) {
            theEngine->input->typedChar = static_cast<int32_t>(ch);
            field.tick(0.0, 0.016);
        }
        EXPECT_EQ(field.text, c.result) << c.what;
        EXPECT_EQ(target, c.result) << c.what << ": the edited string follows";
        EXPECT_EQ(field.typedCalls, c.typedCalls) << c.what;
    }
    // The size of the default set is fixed at 94 characters.
    EXPECT_EQ(MenuItemTextInput::defaultAllowedCharacters().size(), 94u);
}

// The field at 300, 200 is not under the pointer. It keeps the "start" it copied from its target,
// ignores the typed 'x' and hides its cursor.
TEST(MenuItemTextInputTyping, AFieldOffThePointerOrWithoutATargetKeepsToItself) {
    menutest::MenuFixture fixture;
    UString target = L"start";
    MenuItemTextInput away(L"", L"", &target, 25, 300.0f, 200.0f, 0.0f);
    EXPECT_EQ(away.text, L"start");
    theEngine->input->typedChar = 'x';
    away.tick(0.0, 0.016);
    EXPECT_EQ(away.text, L"start");
    EXPECT_EQ(away.bCursorVisible, 0);

    // A field without a target still edits its own text. typedChar is still 'x' from above, so its
    // first tick types it.
    MenuItemTextInput loose(L"", L"", nullptr, 25, 0.0f, 0.0f, 0.0f);
    loose.bAlwaysHovered = 1;
    loose.tick(0.0, 0.016);
    EXPECT_EQ(loose.text, L"x");
    EXPECT_EQ(target, L"start");
    EXPECT_EQ(loose.bCursorVisible, 1);
    // typedChar is cleared so that the tick at 0.125 s types nothing and only tests the blink.
    theEngine->input->typedChar = 0;
    loose.tick(0.125, 0.016);
    EXPECT_EQ(loose.bCursorVisible, 0) << "the cursor blinks in eighths of a second";
}
