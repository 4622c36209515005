// MenuItemTextInput: typing, committing and drawing with the cursor.
#include "MenuItemTextInput.h"

#include <cmath>

#include "FontQuad.h"
#include "Qel.h"
#include "QelInput.h"

namespace {
// Drawn from its start, and centred on the field's middle line: without the vertical centring the
// line would hang from the middle and sit on the field's lower edge.
constexpr int32_t kStartVCentred = 0x2 | FontQuad::ALIGN_CENTER_Y;
}  // namespace

MenuItemTextInput::MenuItemTextInput(const UString& caption_, const UString& hint_, UString* target,
                                     int32_t maxLength_, float x, float y, float depth)
    : MenuItem(caption_, hint_, x, y, depth),
      allowedCharacters(defaultAllowedCharacters()),
      text(target ? *target : UString()),
      maxLength(maxLength_),
      pText(target) {}

MenuItemTextInput::~MenuItemTextInput() = default;

UString MenuItemTextInput::defaultAllowedCharacters() {
    UString allowed;
    for (wchar_t c = L' '; c <= L'}'; ++c) allowed.push_back(c == L'`' ? L'\'' : c);
    return allowed;
}

void MenuItemTextInput::characterTyped(int32_t) {}

void MenuItemTextInput::commitText() {
    if (pText) *pText = text;
}

void MenuItemTextInput::tick(double total, double dt) {
    MenuItem::tick(total, dt);
    if (bDisabled || !bHovered) {
        bCursorVisible = 0;
        return;
    }
    const QelInput* in = theEngine->input;
    const int32_t c = in ? in->typedChar : 0;
    if (c == kBackspace) {
        if (!text.empty()) text.pop_back();
    } else if (c != 0) {
        if (static_cast<int32_t>(text.size()) < maxLength && allowedCharacters.find(static_cast<wchar_t>(c)) != UString::npos)
            text.push_back(static_cast<wchar_t>(c));
        characterTyped(c);
    }
    commitText();
    bCursorVisible = static_cast<int64_t>(std::floor(total * 8.0)) % 2 == 0 ? 1 : 0;
}

void MenuItemTextInput::renderValue(float, float, float) {
    if (!font) return;
    const float fit = getCaptionFitScale(text);
    float width = 0.0f, height = 0.0f;
    font->measureText(text + L"_", false, nullptr, width, height);
    // Text and cursor centred together, so the text stays put while the cursor blinks.
    const float startX = -std::trunc(fit * width * 0.5f);
    drawLocalText(font, kStartVCentred, bCursorVisible ? text + L"_" : text, Vector(startX, 0.0f, 0.0f), fit,
                  captionColour, false);
}
