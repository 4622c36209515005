// TextSpan: the width is taken with the trailing spacing, so spans laid side by side land where
// the font would have put the next character.
#include "TextSpan.h"

#include "FontQuad.h"

TextSpan::TextSpan(const UString& spanText, FontQuad* font, UColor spanColor) : text(spanText), color(spanColor) {
    if (!font) return;
    float h = 0.0f;
    font->measureText(text, true, nullptr, width, h);
}
