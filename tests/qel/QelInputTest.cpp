// The input object fed with synthetic SDL events: key snapshots, modifiers, key repeat on a fake
// clock, joystick axes with the dead zone, hats and buttons, mouse buttons and wheel, the pointer,
// the input mode, and out-of-range bytes that must not reach outside the tables.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "KeyCodes.h"
#include "MemoryIniFile.h"
#include "Qel.h"
#include "QelBase.h"
#include "QelInput.h"
#include "TestSupport.h"
#include "Touch.h"
#include "VirtualPad.h"

namespace {

// The input object with a fake clock, a fixed frame step and a recorded system mouse.
class TestInput : public QelInput {
public:
    // Returned by now() in place of real time.
    double clock = 0.0;
    // 1/64 is exact in binary, so sums of frame steps carry no rounding: 16 frames make exactly
    // 0.25 s.
    double step = 1.0 / 64.0;
    // Each warpMouse call is recorded as an (x, y) pair in window pixels instead of moving the
    // system pointer.
    std::vector<std::pair<int32_t, int32_t>> warps;
    using QelInput::findJoysticks;

protected:
    double now() override { return clock; }
    double frameDelta() override { return step; }
    void warpMouse(int32_t x, int32_t y) override { warps.emplace_back(x, y); }
    void hideSystemCursor() override {}
};

// Five attached joysticks, the third of which cannot be opened.
class FiveJoysticks : public TestInput {
protected:
    // Five are reported, but the input follows only four of them.
    int32_t countJoysticks() override { return 5; }
    UString joystickName(int32_t index) override { return formatString(L"Pad %d", index); }
    // Device 2 fails to open. The others get instance id 100 + index, which differs from the
    // device index, so the tests can tell which of the two the code stores.
    int32_t openJoystick(int32_t index) override { return index == 2 ? -1 : 100 + index; }
};

class InputModeProbe : public QelBase {
public:
    void onInputModeChange() override { ++calls; }
    int calls = 0;
};

// An event of the type with every other byte zero.
SDL_Event blankEvent(uint32_t type) {
    // Zeroing the whole union makes every field a helper does not set read as 0, such as which,
    // button or the text bytes.
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    return e;
}

SDL_Event keyEvent(uint32_t type, int32_t scancode) {
    SDL_Event e = blankEvent(type);
    // Copying raw bytes stores values such as -1 or 100000 without any enum conversion, so the
    // range checks in handleEvent can be exercised.
    std::memcpy(&e.key.keysym.scancode, &scancode, sizeof scancode);   // any value, as raw bytes
    return e;
}

SDL_Event axisEvent(int32_t which, int axis, int16_t value) {
    SDL_Event e = blankEvent(SDL_JOYAXISMOTION);
    e.jaxis.which = which;
    e.jaxis.axis = static_cast<uint8_t>(axis);
    e.jaxis.value = value;
    return e;
}

SDL_Event hatEvent(int32_t which, uint8_t value) {
    SDL_Event e = blankEvent(SDL_JOYHATMOTION);
    e.jhat.which = which;
    e.jhat.value = value;
    return e;
}

SDL_Event buttonEvent(uint32_t type, int32_t which, int button) {
    SDL_Event e = blankEvent(type);
    e.jbutton.which = which;
    e.jbutton.button = static_cast<uint8_t>(button);
    return e;
}

SDL_Event mouseEvent(uint32_t type, int button, int32_t x, int32_t y) {
    SDL_Event e = blankEvent(type);
    // Each event type fills its own union member. For the wheel, the x argument is the number of
    // notches and goes into wheel.y.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else if (type == SDL_MOUSEWHEEL) {
        e.wheel.y = x;
    } else {
        e.button.button = static_cast<uint8_t>(button);
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event textEvent(const char* text) {
    SDL_Event e = blankEvent(SDL_TEXTINPUT);
    // At most size - 1 bytes are copied, and the zeroed event supplies the terminator.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

class QelInputTest : public ::testing::Test {
protected:
    // The BareEngine member is constructed before SetUp runs, so theEngine exists here. The
    // fixture's input replaces the engine's.
    void SetUp() override {
        input = new TestInput();
        theEngine->input = input;
    }
    void TearDown() override {
        // Detached before deletion so the engine never holds a deleted pointer.
        theEngine->input = nullptr;
        delete input;
    }
    // One ticking frame as the engine runs it.
    void frame() {
        // The frame number is advanced before update, so each update sees a new frame, as in the
        // engine's tick.
        ++theEngine->frameCount;
        input->update();
    }
    // Two followed joysticks with made-up instance ids 7 and 9.
    void followTwoJoysticks() {
        // The ids differ from the slot numbers 0 and 1, so events, whose which field is an
        // instance id, must be mapped through joystickIds.
        input->joystickCount = 2;
        input->joystickIds[0] = 7;
        input->joystickIds[1] = 9;
    }

    qeltest::BareEngine engine;
    TestInput* input = nullptr;
};

}  // namespace

// A fresh input starts in mode 0, names all four slots "(n) --", marks the mouse buttons as never
// pressed (-1) and follows no joystick. Constructing it writes its settings with their defaults
// into userConfig.
TEST_F(QelInputTest, StartsWithItsDefaultsAndWritesItsKeys) {
    EXPECT_EQ(input->inputMode, 0);
    EXPECT_EQ(input->joystickNames[0], L"(1) --");
    EXPECT_EQ(input->joystickNames[3], L"(4) --");
    EXPECT_EQ(input->mouseButtonPressFrame[3], -1);
    EXPECT_EQ(input->joystickCount, 0);   // dummy drivers: no joystick attached
    MemoryIniFile* ini = theEngine->userConfig;
    EXPECT_TRUE(ini->getBool(L"QelInput", L"bTrackKeyboard"));
    EXPECT_TRUE(ini->getBool(L"QelInput", L"bTrackJoystick"));
    EXPECT_DOUBLE_EQ(ini->getDouble(L"QelInput", L"joystickDeadZone"), 0.2);
    EXPECT_DOUBLE_EQ(ini->getDouble(L"QelInput", L"repeatRate"), 0.1);
    EXPECT_DOUBLE_EQ(ini->getDouble(L"QelInput", L"repeatDelay"), 0.25);
    EXPECT_EQ(QelInput::staticClass()->name, L"QelInput");
}

TEST_F(QelInputTest, BadConfiguredNumbersFallBackToTheDefaults) {
    struct Case { const wchar_t* value; double expected; };
    // The dead zone is read at construction, so each case builds a new TestInput. NaN, -0.3 and 7
    // fall back to 0.2, while 0.5 and the end value 1 are kept.
    const Case cases[] = {{L"0.5", 0.5}, {L"nan", 0.2}, {L"-0.3", 0.2}, {L"7", 0.2}, {L"1", 1.0}};
    for (const Case& c : cases) {
        theEngine->userConfig->setString(L"QelInput", L"joystickDeadZone", c.value);
        TestInput other;
        EXPECT_DOUBLE_EQ(other.joystickDeadZone, c.expected) << testing::PrintToString(std::wstring(c.value));
    }
}

// Without a graphics device the window is 800 x 480, so the centre is (400, 240).
TEST_F(QelInputTest, InitAfterGraphicsCentresThePointerAndEntersMode2) {
    input->initAfterGraphics();
    EXPECT_EQ(input->pointerPosition, Vector(400.0f, 240.0f, 0.0f));
    EXPECT_EQ(input->inputMode, 2);
}

// handleEvent writes only eventKeys, and keys is a snapshot taken in update, so a press shows up
// one frame later. RALT and MODE both map to 0xB8.
TEST_F(QelInputTest, ScancodesBecomeKeyCodesAtTheNextUpdate) {
    struct Case { int32_t scancode; int32_t code; };
    const Case cases[] = {
        {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_RALT, 0xB8},
        {SDL_SCANCODE_MODE, 0xB8}, {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_LGUI, 0xDB},
    };
    for (const Case& c : cases) {
        input->handleEvent(keyEvent(SDL_KEYDOWN, c.scancode));
        EXPECT_EQ(input->keys[c.code], 0) << c.scancode;
        frame();
        EXPECT_EQ(input->keys[c.code], 1) << c.scancode;
        EXPECT_EQ(input->getFirstKeyPressed(), c.code) << c.scancode;
        input->handleEvent(keyEvent(SDL_KEYUP, c.scancode));
        frame();
        EXPECT_EQ(input->keys[c.code], 0) << c.scancode;
    }
}

TEST_F(QelInputTest, UnmappedAndOutOfRangeScancodesChangeNothing) {
    // PRINTSCREEN and NONUSBACKSLASH have no mapping. 0, 511, 512, 100000 and -1 test the table
    // bounds. None of them may touch eventKeys.
    const int32_t scancodes[] = {SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_NONUSBACKSLASH, 0, 511, 512, 100000, -1};
    uint8_t before[KeyCodes::KEY_COUNT];
    std::memcpy(before, input->eventKeys, sizeof before);
    for (int32_t s : scancodes) {
        input->handleEvent(keyEvent(SDL_KEYDOWN, s));
        EXPECT_EQ(std::memcmp(before, input->eventKeys, sizeof before), 0) << s;
    }
    frame();
    EXPECT_EQ(input->getFirstKeyPressed(), 0);
}

// A tap shorter than a frame (a long loader frame, a fast finger) still counts as one press.
TEST_F(QelInputTest, AKeyTappedBetweenFramesCountsOnceInTheNextFrame) {
    // Joystick id 9 maps to slot 1, whose codes start at 304 here. Its button 0 is 304 + 16.
    followTwoJoysticks();
    struct Case { const char* what; SDL_Event down, up; int32_t code; };
    const Case cases[] = {
        {"space", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE), keyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE), DIK_SPACE},
        {"escape", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), keyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE), DIK_ESCAPE},
        {"pad button", buttonEvent(SDL_JOYBUTTONDOWN, 9, 0), buttonEvent(SDL_JOYBUTTONUP, 9, 0), 304 + 16},
        {"pad left", hatEvent(9, SDL_HAT_LEFT), hatEvent(9, SDL_HAT_CENTERED), 304 + KeyCodes::JOY_LEFT},
    };
    for (const Case& c : cases) {
        // Down and up arrive before any frame, so eventKeys is already back to 0. The tap is
        // latched anyway: the next frame reports the key held and newly pressed, the frame after
        // releases it, and a third frame reports no new press.
        input->handleEvent(c.down);
        input->handleEvent(c.up);
        EXPECT_EQ(input->eventKeys[c.code], 0) << c.what;
        frame();
        EXPECT_EQ(input->keys[c.code], 1) << c.what;
        EXPECT_EQ(input->getFirstKeyPressed(), c.code) << c.what;
        frame();
        EXPECT_EQ(input->keys[c.code], 0) << c.what << ": released in the frame after";
        EXPECT_EQ(input->previousKeys[c.code], 1) << c.what;
        frame();
        EXPECT_EQ(input->getFirstKeyPressed(), 0) << c.what << ": counted once";
    }
}

TEST_F(QelInputTest, AHeldKeyIsNotPressedAgainByTheTapLatch) {
    input->handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    frame();
    EXPECT_EQ(input->getFirstKeyPressed(), DIK_RETURN);
    // A second KEYDOWN while the key is held keeps it held but is not a new press.
    input->handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN));   // the system's key repeat
    frame();
    EXPECT_EQ(input->keys[DIK_RETURN], 1);
    EXPECT_EQ(input->getFirstKeyPressed(), 0);
    input->handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN));
    frame();
    EXPECT_EQ(input->keys[DIK_RETURN], 0);
}

// A tap heard while keyboard tracking is off is not latched, so turning tracking back on does not
// replay it.
TEST_F(QelInputTest, ATapWhileKeyboardTrackingIsOffIsNotKeptForLater) {
    input->bTrackKeyboard = false;
    input->handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    input->handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
    frame();
    input->bTrackKeyboard = true;
    frame();
    EXPECT_EQ(input->keys[DIK_SPACE], 0);
}

TEST_F(QelInputTest, ModifierSummary) {
    struct Case { std::vector<int32_t> held; int32_t expected; };
    // The summary is 0 for none, 1 shift, 2 ctrl and 3 alt, where MODE counts as alt. Pairs give 4
    // for ctrl+alt, 5 for ctrl+shift and 6 for shift+alt. All three together give 4. GUI keys are
    // ignored.
    const Case cases[] = {
        {{}, 0},
        {{SDL_SCANCODE_LSHIFT}, 1},
        {{SDL_SCANCODE_RSHIFT}, 1},
        {{SDL_SCANCODE_RCTRL}, 2},
        {{SDL_SCANCODE_LALT}, 3},
        {{SDL_SCANCODE_MODE}, 3},
        {{SDL_SCANCODE_LCTRL, SDL_SCANCODE_RALT}, 4},
        {{SDL_SCANCODE_LCTRL, SDL_SCANCODE_LSHIFT}, 5},
        {{SDL_SCANCODE_RSHIFT, SDL_SCANCODE_LALT}, 6},
        {{SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LCTRL, SDL_SCANCODE_LALT}, 4},
        {{SDL_SCANCODE_LGUI}, 0},
    };
    for (const Case& c : cases) {
        for (int32_t s : c.held) input->handleEvent(keyEvent(SDL_KEYDOWN, s));
        frame();
        EXPECT_EQ(input->modifiers, c.expected) << testing::PrintToString(c.held);
        // Everything is released and another frame run, so each case starts with no key held.
        for (int32_t s : c.held) input->handleEvent(keyEvent(SDL_KEYUP, s));
        frame();
    }
}

TEST_F(QelInputTest, WithoutKeyboardTrackingKeysNeverChangeButSticksWork) {
    // Tracking is read at construction, so it is set before quiet is made. eventKeys still record
    // the shift and the button, but the keys snapshot copies neither and modifiers stay 0. The
    // stick is read from the raw axis and works.
    theEngine->userConfig->setBool(L"QelInput", L"bTrackKeyboard", false);
    TestInput quiet;
    quiet.joystickCount = 1;
    quiet.joystickIds[0] = 3;
    quiet.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT));
    quiet.handleEvent(buttonEvent(SDL_JOYBUTTONDOWN, 3, 0));
    quiet.handleEvent(axisEvent(3, 0, -32768));
    quiet.update();
    EXPECT_EQ(quiet.eventKeys[DIK_LSHIFT], 1);
    EXPECT_EQ(quiet.eventKeys[KeyCodes::joystickCode(0, KeyCodes::JOY_BUTTON0)], 1);
    EXPECT_EQ(quiet.keys[DIK_LSHIFT], 0);
    EXPECT_EQ(quiet.keys[KeyCodes::joystickCode(0, KeyCodes::JOY_BUTTON0)], 0);
    EXPECT_EQ(quiet.modifiers, 0);
    EXPECT_FLOAT_EQ(quiet.getJoystickStick(0).x, -1.0f);
}

TEST_F(QelInputTest, HeldKeyRepeatsAfterTheDelayAndThenAtTheRate) {
    // 1/64 s frames: the delay of 0.25 s is 16 frames, the rate of 0.1 s about 7 frames.
    input->handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_DOWN));
    // Frame 1 is the only fresh press, and it also counts as a repeat. Frame 17 is the first with
    // 16 steps (0.25 s) since frame 1. Each further repeat needs 6.4 steps, so it lands on the
    // 7th: 24 and 31, while 38 falls beyond the loop.
    std::vector<int> repeated, first;
    for (int f = 1; f <= 35; ++f) {
        frame();
        if (input->getFirstKeyPressed() == DIK_DOWN) first.push_back(f);
        if (input->getRepeatedKey() == DIK_DOWN) repeated.push_back(f);
    }
    EXPECT_EQ(first, std::vector<int>({1}));
    EXPECT_EQ(repeated, std::vector<int>({1, 17, 24, 31}));
    // After the release, no repeat comes in any of the next 20 frames.
    input->handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_DOWN));
    for (int f = 0; f < 20; ++f) {
        frame();
        EXPECT_EQ(input->getRepeatedKey(), 0);
    }
}

// The newest pressed key takes over repeating from the one still held, and it keeps it over the
// following frames.
TEST_F(QelInputTest, PressingAnotherKeyMakesItTheRepeatingKey) {
    input->handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    frame();
    EXPECT_EQ(input->getRepeatedKey(), DIK_LEFT);
    input->handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    frame();
    EXPECT_EQ(input->getRepeatedKey(), DIK_RIGHT);
    for (int f = 0; f < 16; ++f) frame();
    EXPECT_EQ(input->getRepeatedKey(), DIK_RIGHT);
}

// Backspace, Return and keypad Enter give 8 and 13 from their key events. A letter key gives
// nothing, because its character comes from the text event. UTF-8 text yields its first code
// point, so "é" gives 0xE9, and empty text gives 0.
TEST_F(QelInputTest, TypedCharacters) {
    struct Case { SDL_Event event; int32_t expected; };
    const Case cases[] = {
        {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE), 8},
        {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN), 13},
        {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER), 13},
        {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A), 0},
        {textEvent("a"), L'a'},
        {textEvent("\xC3\xA9t\xC3\xA9"), 0xE9},
        {textEvent(""), 0},
    };
    for (const Case& c : cases) {
        // Advancing and zeroing first keeps characters queued by an earlier case, such as the rest
        // of "été", out of this one.
        input->advanceTypedChar();
        input->typedChar = 0;
        input->handleEvent(c.event);
        EXPECT_EQ(input->typedChar, c.expected) << c.event.type;
    }
    // A text buffer without its terminating zero is read up to its size only.
    input->typedChar = 0;
    SDL_Event full = textEvent("");
    // All bytes are 'x' with no terminator, and reading still stops at the buffer size.
    std::memset(full.text.text, 'x', sizeof full.text.text);
    input->handleEvent(full);
    EXPECT_EQ(input->typedChar, L'x');
}

// Between two frames of a stalled game a typist can get several keys in: they come out one per
// frame, in the order typed, instead of the last one overwriting the others.
TEST_F(QelInputTest, CharactersTypedWithinOneFrameComeOutOnePerFrameInOrder) {
    // The queue becomes h, é, y, 8, 13. The empty text event adds nothing, so the last two reads
    // are 0.
    input->handleEvent(textEvent("h"));
    input->handleEvent(textEvent("\xC3\xA9y"));   // one text event may carry several characters
    input->handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE));
    input->handleEvent(textEvent(""));
    input->handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    std::vector<int32_t> seen;
    for (int f = 0; f < 7; ++f) {
        // Reading typedChar and then advancing stands for one frame each.
        seen.push_back(input->typedChar);
        input->advanceTypedChar();
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{L'h', 0xE9, L'y', 8, 13, 0, 0}));

    // A flood waits only up to a bound; what overflows is dropped, what was kept stays in order.
    for (int i = 0; i < 1000; ++i) input->handleEvent(textEvent("a"));
    int count = 0;
    // The 2000 bound ends the loop even if the queue never empties. Of the 1000 characters, more
    // than one and at most 65 are kept.
    while (input->typedChar != 0 && count < 2000) {
        ++count;
        input->advanceTypedChar();
    }
    EXPECT_GT(count, 1);
    EXPECT_LE(count, 65);

    // Focus lost: what was typed for the old frames is not replayed later.
    input->handleEvent(textEvent("abc"));
    // Entering MODE_INACTIVE clears the queue, so the next advance finds nothing.
    input->onQELmodeChange(MODE_OK, MODE_INACTIVE);
    input->advanceTypedChar();
    EXPECT_EQ(input->typedChar, 0);
}

// Raw values are scaled by 1/32768, the 0.2 dead zone is taken off and the rest stretched over
// 0.8: 16384 gives 0.5, then (0.5 − 0.2) / 0.8 = 0.375. The Y axis is inverted, so −32768 reads +1
// and sets up. 6000 / 32768 ≈ 0.18 lies inside the dead zone. 0.375 sets no direction code, while
// full deflection does.
TEST_F(QelInputTest, StickAxesWithTheDeadZoneSetTheDirectionCodes) {
    followTwoJoysticks();
    struct Case { int axis; int16_t raw; float x; float y; bool up, down, left, right; };
    const Case cases[] = {
        {0, 16384, 0.375f, 0.0f, false, false, false, false},
        {0, -32768, -1.0f, 0.0f, false, false, true, false},
        {0, 32767, (32767.0f / 32768.0f - 0.2f) / 0.8f, 0.0f, false, false, false, true},
        {1, -32768, 0.0f, 1.0f, true, false, false, false},
        {1, 32767, 0.0f, -(32767.0f / 32768.0f - 0.2f) / 0.8f, false, true, false, false},
        {0, 6000, 0.0f, 0.0f, false, false, false, false},   // inside the dead zone
        {1, -6000, 0.0f, 0.0f, false, false, false, false},
    };
    const int32_t base = KeyCodes::joystickBase(1);
    for (const Case& c : cases) {
        // Both raw axes are zeroed so each case reads only the axis it moved.
        input->joystickAxisX[1] = input->joystickAxisY[1] = 0;
        input->handleEvent(axisEvent(9, c.axis, c.raw));
        const Vector stick = input->getJoystickStick(1);
        EXPECT_NEAR(stick.x, c.x, 1e-6) << c.axis << " " << c.raw;
        EXPECT_NEAR(stick.y, c.y, 1e-6) << c.axis << " " << c.raw;
        EXPECT_EQ(input->eventKeys[base + 0] != 0, c.up) << c.raw;
        EXPECT_EQ(input->eventKeys[base + 1] != 0, c.down) << c.raw;
        EXPECT_EQ(input->eventKeys[base + 2] != 0, c.left) << c.raw;
        EXPECT_EQ(input->eventKeys[base + 3] != 0, c.right) << c.raw;
    }
    EXPECT_LT(input->getJoystickStick(0).x, 1.0f);
    // Joystick 0 heard nothing.
    EXPECT_EQ(input->getJoystickStick(0), Vector());
    // Every code in slot 0's block must still be clear.
    for (int32_t o = 0; o < KeyCodes::JOYSTICK_BLOCK; ++o) EXPECT_EQ(input->eventKeys[KeyCodes::joystickBase(0) + o], 0);
}

// Axes 2 and 255 are not stick axes, and ids 1234 and −1 match no slot. Slot 1 holds −1 for a
// failed open, yet an event whose which is −1 must still not reach it.
TEST_F(QelInputTest, OtherAxesAndUnknownJoysticksStoreNothing) {
    followTwoJoysticks();
    input->joystickIds[1] = -1;   // a joystick that failed to open
    input->handleEvent(axisEvent(7, 2, 32767));
    input->handleEvent(axisEvent(7, 255, -32768));
    input->handleEvent(axisEvent(1234, 0, -32768));
    input->handleEvent(axisEvent(-1, 0, -32768));
    input->handleEvent(hatEvent(-1, SDL_HAT_UP));
    input->handleEvent(buttonEvent(SDL_JOYBUTTONDOWN, -1, 0));
    EXPECT_EQ(input->joystickAxisX[0], 0);
    EXPECT_EQ(input->joystickAxisY[0], 0);
    EXPECT_EQ(input->joystickAxisX[1], 0);
    EXPECT_EQ(input->joystickHat[1], 0);
    for (int32_t c = KeyCodes::JOYSTICK_FIRST; c < KeyCodes::MOUSE_FIRST; ++c) EXPECT_EQ(input->eventKeys[c], 0) << c;
}

TEST_F(QelInputTest, HatsGiveThePadVectorAndDirectionCodes) {
    followTwoJoysticks();
    struct Case { uint8_t hat; float x; float y; };
    // The hat sets the pad vector with up as +y, and diagonals set two codes. 0xFF reads as
    // centred with no direction codes.
    const Case cases[] = {
        {SDL_HAT_CENTERED, 0, 0}, {SDL_HAT_UP, 0, 1}, {SDL_HAT_DOWN, 0, -1}, {SDL_HAT_LEFTUP, -1, 1},
        {SDL_HAT_RIGHTDOWN, 1, -1}, {SDL_HAT_RIGHT, 1, 0}, {0xFF, 0, 0},
    };
    const int32_t base = KeyCodes::joystickBase(0);
    for (const Case& c : cases) {
        input->handleEvent(hatEvent(7, c.hat));
        EXPECT_EQ(input->getJoystickPad(0), Vector(c.x, c.y, 0.0f)) << int(c.hat);
        EXPECT_EQ(input->eventKeys[base + KeyCodes::JOY_UP] != 0, c.y > 0) << int(c.hat);
        EXPECT_EQ(input->eventKeys[base + KeyCodes::JOY_DOWN] != 0, c.y < 0) << int(c.hat);
        EXPECT_EQ(input->eventKeys[base + KeyCodes::JOY_LEFT] != 0, c.x < 0) << int(c.hat);
        EXPECT_EQ(input->eventKeys[base + KeyCodes::JOY_RIGHT] != 0, c.x > 0) << int(c.hat);
    }
    // The stick and the hat share the codes: the last event decides.
    input->handleEvent(hatEvent(7, SDL_HAT_LEFT));
    // A centred stick event clears the left code that the hat had set.
    input->handleEvent(axisEvent(7, 0, 0));
    EXPECT_EQ(input->eventKeys[base + KeyCodes::JOY_LEFT], 0);
}

TEST_F(QelInputTest, JoystickButtonsReachTheirCodesAndHigherButtonsAreIgnored) {
    followTwoJoysticks();
    struct Case { int button; int32_t code; };
    // Buttons 0 to 31 map to base + 16 through base + 47. Buttons 32 and above leave eventKeys
    // untouched.
    const Case cases[] = {{0, 304 + 16}, {31, 304 + 47}, {32, -1}, {200, -1}, {255, -1}};
    for (const Case& c : cases) {
        uint8_t before[KeyCodes::KEY_COUNT];
        std::memcpy(before, input->eventKeys, sizeof before);
        input->handleEvent(buttonEvent(SDL_JOYBUTTONDOWN, 9, c.button));
        if (c.code < 0) {
            EXPECT_EQ(std::memcmp(before, input->eventKeys, sizeof before), 0) << c.button;
            continue;
        }
        EXPECT_EQ(input->eventKeys[c.code], 1) << c.button;
        frame();
        EXPECT_EQ(input->getFirstKeyPressed(), c.code) << c.button;
        input->handleEvent(buttonEvent(SDL_JOYBUTTONUP, 9, c.button));
        // A release clears eventKeys at once, without waiting for a frame.
        EXPECT_EQ(input->eventKeys[c.code], 0) << c.button;
        frame();
    }
}

// Slot 0's raw −32768 reads −1, and slot 1's hat reads up. The getters give zero for any index
// outside the four slots, including negative and extreme ones.
TEST_F(QelInputTest, JoystickQueriesOutsideTheFollowedOnesGiveZero) {
    followTwoJoysticks();
    input->joystickAxisX[0] = -32768;
    input->joystickHat[1] = SDL_HAT_UP;
    EXPECT_EQ(input->getJoystickStick(0), Vector(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(input->getJoystickPad(1), Vector(0.0f, 1.0f, 0.0f));
    for (int32_t index : {-1, 2, 3, 4, 1000, INT32_MIN}) {
        EXPECT_EQ(input->getJoystickStick(index), Vector()) << index;
        EXPECT_EQ(input->getJoystickPad(index), Vector()) << index;
    }
    // Even with joystickCount at 99, index 4 reads zero, so the bound comes from the table size.
    input->joystickCount = 99;   // never trusted as an index bound
    EXPECT_EQ(input->getJoystickStick(4), Vector());
}

TEST_F(QelInputTest, JoystickEventsAreIgnoredWithoutJoystickTracking) {
    // Set before quiet is constructed, since that is when the setting is read.
    theEngine->userConfig->setBool(L"QelInput", L"bTrackJoystick", false);
    TestInput quiet;
    quiet.joystickCount = 1;
    quiet.joystickIds[0] = 7;
    quiet.handleEvent(axisEvent(7, 0, -32768));
    quiet.handleEvent(buttonEvent(SDL_JOYBUTTONDOWN, 7, 0));
    EXPECT_EQ(quiet.joystickAxisX[0], 0);
    EXPECT_EQ(quiet.eventKeys[KeyCodes::joystickCode(0, KeyCodes::JOY_BUTTON0)], 0);
}

// Only four of the five are followed. Device 2 fails but keeps its slot with id −1, so device 3
// stays in slot 3 as "(4) Pad 3" with id 103. Its Y axis at −32768 sets slot 3's up code.
TEST_F(QelInputTest, FiveJoysticksFollowFourAndAFailedOneKeepsNoId) {
    FiveJoysticks pads;
    pads.findJoysticks();
    EXPECT_EQ(pads.joystickCount, 4);
    EXPECT_EQ(pads.joystickNames[0], L"(1) Pad 0");
    EXPECT_EQ(pads.joystickNames[3], L"(4) Pad 3");
    EXPECT_EQ(pads.joystickIds[0], 100);
    EXPECT_EQ(pads.joystickIds[1], 101);
    EXPECT_EQ(pads.joystickIds[2], -1);
    EXPECT_EQ(pads.joystickIds[3], 103);
    pads.handleEvent(axisEvent(103, 1, -32768));
    EXPECT_EQ(pads.eventKeys[KeyCodes::joystickCode(3, KeyCodes::JOY_UP)], 1);
}

namespace {
// No pad at the start; device index i, once plugged in, has the instance id 200 + i.
class PluggablePads : public TestInput {
public:
    // Instance ids passed to closeJoystick, in call order.
    std::vector<int32_t> closed;

protected:
    int32_t countJoysticks() override { return 0; }
    UString joystickName(int32_t index) override { return formatString(L"Pad %d", index); }
    // The instance id equals the open result, so an added device's events match its slot.
    int32_t joystickInstanceId(int32_t index) override { return 200 + index; }
    int32_t openJoystick(int32_t index) override { return 200 + index; }
    void closeJoystick(int32_t id) override { closed.push_back(id); }
};

// For SDL_JOYDEVICEADDED, which is a device index. For SDL_JOYDEVICEREMOVED, it is an instance id,
// as the test uses it.
SDL_Event deviceEvent(uint32_t type, int32_t which) {
    SDL_Event e = blankEvent(type);
    e.jdevice.which = which;
    return e;
}
}  // namespace

// A pad pulled out mid-game lets go of everything it held (no drift, no held fire); plugged in
// again it steers again. SDL also announces at the start the pads already followed: no second slot.
TEST_F(QelInputTest, APadPluggedInLaterIsFollowedAndOnePulledOutLetsGo) {
    PluggablePads pads;
    // Made the engine's input for this test and switched back to the fixture's object at the end.
    theEngine->input = &pads;
    pads.findJoysticks();
    EXPECT_EQ(pads.joystickCount, 0);
    const int32_t fire = KeyCodes::joystickCode(0, KeyCodes::JOY_BUTTON0);
    const int32_t right = KeyCodes::joystickCode(0, KeyCodes::JOY_RIGHT);
    auto step = [&]() {
        ++theEngine->frameCount;
        pads.update();
    };
    for (int round = 0; round < 2; ++round) {
        // Round 1 adds device 1 (id 201), which takes slot 0 freed by the removal in round 0.
        const int32_t id = 200 + round;
        pads.handleEvent(deviceEvent(SDL_JOYDEVICEADDED, round));
        // The second ADDED for the same device stands for the start-up announcement and must not
        // take a second slot.
        pads.handleEvent(deviceEvent(SDL_JOYDEVICEADDED, round));
        EXPECT_EQ(pads.joystickIds[0], id) << "round " << round;
        EXPECT_EQ(pads.joystickIds[1], -1) << "round " << round;
        EXPECT_EQ(pads.joystickCount, 1) << "round " << round;
        EXPECT_EQ(pads.joystickNames[0], formatString(L"(1) Pad %d", round));
        pads.handleEvent(axisEvent(id, 0, 32767));
        pads.handleEvent(axisEvent(id, 1, -20000));
        pads.handleEvent(hatEvent(id, SDL_HAT_UP));
        pads.handleEvent(buttonEvent(SDL_JOYBUTTONDOWN, id, 0));
        step();
        EXPECT_GT(pads.getJoystickStick(0).x, 0.9f) << "round " << round;
        EXPECT_EQ(pads.getJoystickPad(0), Vector(0.0f, 1.0f, 0.0f)) << "round " << round;
        EXPECT_EQ(pads.keys[fire], 1) << "round " << round;

        // The removal closes the pad by its instance id. After one update it leaves the stick and
        // pad at zero, and the fire and right codes released.
        pads.handleEvent(deviceEvent(SDL_JOYDEVICEREMOVED, id));
        step();
        EXPECT_EQ(pads.joystickIds[0], -1) << "round " << round;
        EXPECT_EQ(pads.getJoystickStick(0), Vector()) << "round " << round;
        EXPECT_EQ(pads.getJoystickPad(0), Vector()) << "round " << round;
        EXPECT_EQ(pads.keys[fire], 0) << "round " << round;
        EXPECT_EQ(pads.keys[right], 0) << "round " << round;
        ASSERT_EQ(pads.closed.size(), static_cast<size_t>(round + 1));
        EXPECT_EQ(pads.closed.back(), id);
        // What a pad sends after it is gone changes nothing.
        pads.handleEvent(axisEvent(id, 0, -32768));
        pads.handleEvent(buttonEvent(SDL_JOYBUTTONDOWN, id, 0));
        EXPECT_EQ(pads.getJoystickStick(0), Vector()) << "round " << round;
        EXPECT_EQ(pads.eventKeys[fire], 0) << "round " << round;
    }
    // Restored so TearDown detaches and deletes the fixture's own input.
    theEngine->input = input;
}

// A stick value beyond the axis's range counts as full deflection, never more.
TEST_F(QelInputTest, AStickBeyondItsRangeReadsAsFullDeflection) {
    followTwoJoysticks();
    struct Case { int32_t rawX, rawY; double deadZone; float x, y; };
    // Scaled values beyond 1 clamp to full deflection: 40000 / 32768 gives 1, and −(1 << 30) on Y
    // gives +1 because Y is inverted. With a 0.5 dead zone, the int32 extremes still give (1, 1).
    // With no dead zone, Y 40000 gives −1.
    const Case cases[] = {
        {40000, 0, 0.2, 1.0f, 0.0f},
        {-70000, 0, 0.2, -1.0f, 0.0f},
        {0, -(1 << 30), 0.2, 0.0f, 1.0f},
        {INT32_MAX, INT32_MIN, 0.5, 1.0f, 1.0f},
        {40000, 40000, 0.0, 1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        input->joystickDeadZone = c.deadZone;
        input->joystickAxisX[0] = c.rawX;
        input->joystickAxisY[0] = c.rawY;
        EXPECT_EQ(input->getJoystickStick(0), Vector(c.x, c.y, 0.0f)) << c.rawX << " " << c.rawY << " dz " << c.deadZone;
    }
}

// The program tests' software pad takes its commands from a file, line by line, as they are
// appended; it knows five commands and refuses anything else (bad axis or button numbers too).
TEST_F(QelInputTest, TheVirtualPadReadsItsScriptLineByLine) {
    struct Case { const char* line; bool known; };
    // run reports whether a line was a known command, and the empty line counts as known. Axis 0,
    // axis 1 and button 3 are accepted, while axis 2, button 4, a missing number and an unknown
    // word are refused.
    const Case cases[] = {
        {"axis 0 32767", true}, {"axis 1 -40000", true}, {"button 3 1", true}, {"hat 8", true},
        {"unplug", true}, {"plug", true}, {"", true},
        {"axis 2 100", false}, {"button 4 1", false}, {"axis x", false}, {"jump", false},
    };
    // The script file is never written here; the lines are fed to run directly.
    VirtualPad pad(::testing::TempDir() + "pad-script-unused.txt");
    for (const Case& c : cases) EXPECT_EQ(pad.run(c.line), c.known) << c.line;
    pad.run("unplug");
    EXPECT_FALSE(pad.isPlugged());

    const std::string path = ::testing::TempDir() + "pad-script.txt";
    std::FILE* script = std::fopen(path.c_str(), "wb");
    ASSERT_NE(script, nullptr);
    VirtualPad reader(path);
    // poll acts on complete lines only, so the partial "pl" waits until "ug\n" ends it.
    std::fputs("unplug\npl", script);   // the second line is still being written
    std::fflush(script);
    reader.poll();
    EXPECT_FALSE(reader.isPlugged());
    std::fputs("ug\n", script);
    std::fflush(script);
    reader.poll();
    // Whether plugging takes effect depends on SDL's joystick subsystem having been initialised.
    EXPECT_EQ(reader.isPlugged(), SDL_WasInit(SDL_INIT_JOYSTICK) != 0);
    std::fclose(script);
    std::remove(path.c_str());
}

// A press and release within one frame shows as held and newly down in that frame and as up in the
// next. Press, release, press leaves the button held.
TEST_F(QelInputTest, MouseButtonsOverFrames) {
    // Events between frames, then what the frame sees: held, went down, went up.
    struct Step { std::vector<int> events; bool pressed; bool down; bool up; };
    // +1 press, -1 release of the left button.
    const Step steps[] = {
        {{+1}, true, true, false},
        {{}, true, false, false},
        {{-1}, false, false, true},
        {{}, false, false, false},
        {{+1, -1}, true, true, false},   // a click within one frame is held for one frame
        {{}, false, false, true},
        {{+1, -1, +1}, true, true, false},
        {{}, true, false, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        // These calls use engine button numbers directly, bypassing SDL's numbering.
        for (int e : s.events) e > 0 ? input->onMouseButtonDown(0) : input->onMouseButtonUp(0);
        frame();
        EXPECT_EQ(input->isMouseButtonPressed(0), s.pressed) << "step " << n;
        EXPECT_EQ(input->isMouseButtonDown(0), s.down) << "step " << n;
        EXPECT_EQ(input->isMouseButtonUp(0), s.up) << "step " << n;
        ++n;
    }
}

TEST_F(QelInputTest, MouseButtonNumbersOutsideTheTableAreIgnored) {
    // Only slots 0 to 3 exist. Other numbers, including negative and extreme ones, are ignored,
    // and their queries give false.
    for (int32_t b : {4, 5, 255, -1, INT32_MIN, INT32_MAX}) {
        input->onMouseButtonDown(b);
        input->onMouseButtonUp(b);
        EXPECT_FALSE(input->isMouseButtonPressed(b)) << b;
        EXPECT_FALSE(input->isMouseButtonDown(b)) << b;
        EXPECT_FALSE(input->isMouseButtonUp(b)) << b;
    }
    input->onMouseButtonDown(3);   // the fourth slot works, though nothing feeds it
    frame();
    EXPECT_TRUE(input->isMouseButtonDown(3));
}

TEST_F(QelInputTest, SdlMouseEventsAreRenumberedAndSideButtonsIgnored) {
    struct Case { int sdlButton; int engineButton; };
    // SDL's left, right and middle (1, 3, 2) become 0, 1 and 2. X1, X2, 0 and 200 press no button.
    const Case cases[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}, {SDL_BUTTON_X1, -1},
                          {SDL_BUTTON_X2, -1}, {0, -1}, {200, -1}};
    for (const Case& c : cases) {
        input->handleMouseEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, c.sdlButton, 10, 10));
        frame();
        for (int b = 0; b < QelInput::MOUSE_BUTTONS; ++b)
            EXPECT_EQ(input->isMouseButtonPressed(b), b == c.engineButton) << c.sdlButton << " " << b;
        input->handleMouseEvent(mouseEvent(SDL_MOUSEBUTTONUP, c.sdlButton, 10, 10));
        frame();
        // A second frame lets the up edge pass, so the next case starts with no edges.
        frame();
    }
}

TEST_F(QelInputTest, WheelNotchesAddUpInThePointersThirdCoordinate) {
    input->initAfterGraphics();
    struct Case { int32_t notches; int32_t total; };
    // Each notch adds 120 to a running total. +1, +1 and −3 give 120, 240 and −120, and zero
    // notches change nothing.
    const Case cases[] = {{1, 120}, {1, 240}, {-3, -120}, {0, -120}};
    for (const Case& c : cases) {
        input->handleMouseEvent(mouseEvent(SDL_MOUSEWHEEL, 0, c.notches, 0));
        EXPECT_EQ(input->wheelTotal, c.total) << c.notches;
    }
    input->handleMouseEvent(mouseEvent(SDL_MOUSEMOTION, 0, 100, 100));
    frame();
    // The total appears as the pointer's z after a motion and a frame.
    EXPECT_EQ(input->pointerPosition.z, -120.0f);
    // Absurd amounts saturate instead of overflowing.
    input->handleMouseEvent(mouseEvent(SDL_MOUSEWHEEL, 0, INT32_MAX, 0));
    // The event path and the direct call both add INT32_MAX; the total stops at INT32_MAX instead
    // of wrapping.
    input->handleMouseWheel(INT32_MAX);
    EXPECT_EQ(input->wheelTotal, INT32_MAX);
}

TEST_F(QelInputTest, PointerFollowsTheMouseAndStaysOnTheScreen) {
    input->initAfterGraphics();
    // Without a graphics device the window is 800 x 480 and its bottom edge is screen y = 0.
    struct Case { int32_t x, y; float sx, sy; float dx, dy; };
    // Screen y is 480 minus the window y, clamped to [0, 480]. The delta is measured from the
    // previous position: from the centre (400, 240), (100, 80) gives (100, 400) and a delta of
    // (−300, 160). (−50, 500) clamps to (0, 0), a delta of (−100, −400). (900, −20) clamps to
    // (800, 480).
    const Case cases[] = {
        {100, 80, 100, 400, -300, 160},
        {100, 80, 100, 400, 0, 0},
        {-50, 500, 0, 0, -100, -400},
        {900, -20, 800, 480, 800, 480},
    };
    for (const Case& c : cases) {
        input->handleMouseEvent(mouseEvent(SDL_MOUSEMOTION, 0, c.x, c.y));
        // Any mouse motion puts the input into mode 1.
        EXPECT_EQ(input->inputMode, 1);
        frame();
        EXPECT_EQ(input->pointerPosition, Vector(c.sx, c.sy, 0.0f)) << c.x << "," << c.y;
        EXPECT_EQ(input->pointerDelta, Vector(c.dx, c.dy, 0.0f)) << c.x << "," << c.y;
    }
}

TEST_F(QelInputTest, SetInputModeNotifiesEveryObjectOnlyOnAChange) {
    InputModeProbe a, b, skipped;
    skipped.objectListLink.bInactive = 1;
    input->initAfterGraphics();
    // initAfterGraphics enters mode 2 and notifies once. Asking again for mode 2 notifies nobody.
    EXPECT_EQ(a.calls, 1);
    input->setInputMode(2);
    EXPECT_EQ(a.calls, 1);
    input->setMousePosition(200.0f, 120.0f, 0.0f);
    EXPECT_TRUE(input->warps.empty());   // mode 2 leaves the system mouse alone
    // Switching to mode 1 notifies every active object and warps the system mouse to the pointer:
    // screen (200, 120) becomes window (200, 480 − 120 = 360).
    input->setInputMode(1);
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 2);
    EXPECT_EQ(skipped.calls, 0);
    ASSERT_EQ(input->warps.size(), 1u);
    EXPECT_EQ(input->warps[0], std::make_pair(200, 360));   // window pixels, y down
    // In mode 1 setMousePosition warps at once: (800, 480) becomes window (800, 0). pointerDelta
    // stays zero, so the jump does not count as motion.
    input->setMousePosition(800.0f, 480.0f, 5.0f);
    EXPECT_EQ(input->warps.back(), std::make_pair(800, 0));
    EXPECT_EQ(input->pointerDelta, Vector());
}

TEST_F(QelInputTest, LosingTheFocusDropsTouchesAndButtons) {
    // Pressing buttons 0 and 1 creates touch 0 once a frame has run.
    input->handleMouseButtonDown(10, 10, 0);
    input->handleMouseButtonDown(10, 10, 1);
    frame();
    ASSERT_NE(input->getTouch(0), nullptr);
    // Going from INACTIVE to LOST keeps the touches. Only the change away from MODE_OK drops
    // touches and buttons.
    input->onQELmodeChange(MODE_INACTIVE, MODE_LOST);
    EXPECT_NE(input->getTouch(0), nullptr);
    input->onQELmodeChange(MODE_OK, MODE_INACTIVE);
    EXPECT_EQ(input->getTouch(0), nullptr);
    EXPECT_FALSE(input->isMouseButtonPressed(0));
    // A release that happened outside the window never arrives; the button does not come back.
    frame();
    EXPECT_FALSE(input->isMouseButtonPressed(1));
    EXPECT_FALSE(input->isMouseButtonDown(1));
}
