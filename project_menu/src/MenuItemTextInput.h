// MenuItemTextInput: a one-line edit field. While hovered (or always, when told so) it takes the
// typed characters it allows up to its maximum length, and backspace; after every such tick it
// hands its text to the string it edits, when it has one. The cursor blinks in eighths of a second.
#pragma once

#include <cstdint>

#include "MenuItem.h"

class MenuItemTextInput : public MenuItem {
public:
    static constexpr int32_t kBackspace = 8;

    MenuItemTextInput(const UString& caption, const UString& hint, UString* target, int32_t maxLength, float x, float y,
                      float depth);
    ~MenuItemTextInput() override;

    void tick(double total, double dt) override;
    void renderValue(float x, float y, float depth) override;
    // After every typed character other than backspace, taken or not.
    virtual void characterTyped(int32_t c);
    // Copies text into the edited string.
    virtual void commitText();

    // Blank to "}" without the grave accent, the apostrophe standing in for it.
    static UString defaultAllowedCharacters();

    UString allowedCharacters;
    UString text;
    int32_t maxLength = 0;
    UString* pText = nullptr;   // not owned; may be null
    uint8_t bCursorVisible = 0;
};
