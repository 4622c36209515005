// The key-code space: the SDL scancode table, the code blocks, the quit chords and the key names
// built from the language identifiers.
#include <gtest/gtest.h>

#include <SDL.h>

#include "KeyCodes.h"

// fromScancode and the table filled by fillScancodeTable must give the same code for every
// in-range case; a scancode with no code, or one outside the table, gives 0.
TEST(KeyCodes, ScancodesTranslateToDirectInputCodes) {
    struct Case { int32_t scancode; int32_t code; };
    // Right Alt and the MODE key share 0xB8. The values -1, 511, 512 and the two INT32 extremes
    // probe the bounds of fromScancode.
    const Case cases[] = {
        {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_0, 0x0B},
        {SDL_SCANCODE_F10, 0x44}, {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F15, 0x66},
        {SDL_SCANCODE_RALT, 0xB8}, {SDL_SCANCODE_MODE, 0xB8}, {SDL_SCANCODE_LGUI, 0xDB},
        {SDL_SCANCODE_RGUI, 0xDC}, {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_KP_EQUALS, 0x8D},
        {SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_PAUSE, 0xC5}, {SDL_SCANCODE_SYSREQ, 0xB7},
        {SDL_SCANCODE_PRINTSCREEN, 0}, {SDL_SCANCODE_NONUSHASH, 0}, {SDL_SCANCODE_NONUSBACKSLASH, 0},
        {SDL_SCANCODE_APPLICATION, 0}, {SDL_SCANCODE_POWER, 0}, {0, 0},
        {-1, 0}, {511, 0}, {512, 0}, {INT32_MAX, 0}, {INT32_MIN, 0},
    };
    int32_t table[KeyCodes::SCANCODE_COUNT];
    KeyCodes::fillScancodeTable(table);
    for (const Case& c : cases) {
        EXPECT_EQ(KeyCodes::fromScancode(c.scancode), c.code) << c.scancode;
        // Only in-range scancodes may index the table, so the out-of-range cases are checked
        // through fromScancode alone.
        if (c.scancode >= 0 && c.scancode < KeyCodes::SCANCODE_COUNT) {
            EXPECT_EQ(table[c.scancode], c.code) << c.scancode;
        }
    }
    int mapped = 0;
    for (int32_t entry : table) {
        // Every entry lies in 0..KEYBOARD_LAST, mapped or not, so a table lookup never yields a
        // joystick or mouse code.
        EXPECT_TRUE(entry >= 0 && entry <= KeyCodes::KEYBOARD_LAST);
        if (entry) ++mapped;
    }
    // Counting the nonzero entries catches a changed mapping even where no case above covers it.
    EXPECT_EQ(mapped, 108);
}

TEST(KeyCodes, JoystickBlocksAndMouseCodes) {
    // Joystick blocks start at 256 and lie 48 codes apart: 256 + 3 * 48 = 400. JOY_BUTTON0 is
    // offset 16 in a block, so 352 + 16 = 368, and button 31 of joystick 3 is 400 + 16 + 31 = 447,
    // the last joystick code.
    EXPECT_EQ(KeyCodes::joystickBase(0), 256);
    EXPECT_EQ(KeyCodes::joystickBase(3), 400);
    EXPECT_EQ(KeyCodes::joystickCode(2, KeyCodes::JOY_BUTTON0), 368);
    EXPECT_EQ(KeyCodes::joystickCode(3, KeyCodes::JOY_BUTTON0 + 31), 447);
    // Mouse codes follow at 448. The last one, DIK_MOUSEBUTTON3, is KEY_COUNT - 1 = 455, so
    // isValid accepts 455 and rejects 456.
    EXPECT_EQ(DIK_MOUSEUP, 448);
    EXPECT_EQ(DIK_MOUSEBUTTON3, KeyCodes::KEY_COUNT - 1);
    EXPECT_FALSE(KeyCodes::isValid(-1));
    EXPECT_FALSE(KeyCodes::isValid(456));
    EXPECT_TRUE(KeyCodes::isValid(455));
}

TEST(KeyCodes, QuitChordsNeedAltOrCommand) {
    struct Case { int32_t sym; uint16_t mod; bool quits; };
    const Case cases[] = {
        {SDLK_q, KMOD_LALT, true}, {SDLK_F4, KMOD_RALT, true}, {SDLK_q, KMOD_LGUI, true},
        {SDLK_F4, KMOD_RGUI, true}, {SDLK_q, KMOD_LALT | KMOD_LSHIFT, true},
        {SDLK_q, KMOD_NONE, false}, {SDLK_F4, KMOD_NONE, false}, {SDLK_q, KMOD_LCTRL, false},
        {SDLK_F4, KMOD_LSHIFT, false}, {SDLK_w, KMOD_LALT, false}, {SDLK_q, KMOD_NUM | KMOD_CAPS, false},
    };
    // Q or F4 quits with either Alt or either GUI key held, even with Shift added. Ctrl, Shift
    // alone, the lock keys, or another key with Alt do not quit.
    for (const Case& c : cases) EXPECT_EQ(KeyCodes::isQuitChord(c.sym, c.mod), c.quits) << c.sym << " " << c.mod;
    // On Linux the Super keys arrive as SDL's GUI modifier bits.
    EXPECT_EQ(KeyCodes::QUIT_MODIFIER_MASK, KMOD_ALT | KMOD_GUI);
}

TEST(KeyCodes, KeyNamesFromTheLanguageIdentifiers) {
    UString names[KeyCodes::KEY_COUNT];
    // The callback turns each language identifier into text, and the angle brackets show which
    // part of a name came from it.
    KeyCodes::fillKeyNames(names, [](const wchar_t* id) { return UString(L"<") + id + L">"; });
    struct Case { int32_t code; const wchar_t* name; };
    // Code 0 stays empty. A code with no identifier gets DIK_UNKNOWN's text plus "-" and the code.
    // A joystick name gets "(n) " with n the joystick index plus one, so 368 (joystick 2) shows
    // "(3)". Code 260 is offset 4 of the first block and has no identifier.
    const Case cases[] = {
        {0, L""},
        {1, L"<DIK_ESCAPE>"},
        {0x57, L"<DIK_F11>"},
        {84, L"<DIK_UNKNOWN>-84"},
        {255, L"<DIK_UNKNOWN>-255"},
        {237, L"<DIK_MEDIASELECT>"},
        {256, L"(1) <DIK_JOYUP>"},
        {259, L"(1) <DIK_JOYRIGHT>"},
        {260, L"<DIK_UNKNOWN>-260"},
        {368, L"(3) <DIK_JOYBUTTON0>"},
        {447, L"(4) <DIK_JOYBUTTON31>"},
        {448, L"<DIK_MOUSEUP>"},
        {455, L"<DIK_MOUSEBUTTON3>"},
    };
    for (const Case& c : cases) EXPECT_EQ(names[c.code], c.name) << c.code;
    int named = 0;
    // 144 keyboard codes have an identifier, more than the 108 that scancodes reach.
    for (int32_t code = 1; code <= KeyCodes::KEYBOARD_LAST; ++code)
        if (KeyCodes::getIdentifier(code)) ++named;
    EXPECT_EQ(named, 144);
    // Joystick offsets run from 0 to 47, so -1 and 48 fall outside a block and have no identifier.
    EXPECT_EQ(KeyCodes::getJoystickIdentifier(-1), nullptr);
    EXPECT_EQ(KeyCodes::getJoystickIdentifier(48), nullptr);
}
