// A quad font with known widths for the text tests: every printable ASCII glyph is 5 pixels wide
// and 16 high with 1 pixel of spacing (advance 6); a space advances 4.
#pragma once

#include <string>
#include <vector>

#include "../qel/FontFixtures.h"
#include "FontCodePage.h"
#include "FontQuad.h"
#include "TestSupport.h"
#include "TextParagraph.h"
#include "TextSpan.h"
#include "TextUtils.h"

namespace fxtest {

constexpr float kGlyphAdvance = 6.0f;
constexpr float kSpaceAdvance = 4.0f;
constexpr int32_t kFontHeight = 16;

class TextFont {
public:
    TextFont() {
        FontCodePage::languageCodePage = L"1252";
        font = new FontQuad();
        texture = fonttest::glyphTexture(std::vector<int32_t>(94, 5), kFontHeight);
        font->addSourceTexture(texture, '!');
        font->finishLoading();
    }
    ~TextFont() {
        font->destroy();
        texture->destroy();
    }
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    FontQuad* font = nullptr;

private:
    Texture* texture = nullptr;
};

// The raw width of plain text with trailing spacing: what a span of it measures.
inline float widthOf(const UString& plain) {
    float w = 0.0f;
    for (wchar_t c : plain) w += c == L' ' ? kSpaceAdvance : kGlyphAdvance;
    return w;
}

// Shows the mark as "^" in failure messages.
inline std::string shown(const UString& text) {
    UString s = text;
    for (wchar_t& c : s)
        if (c == 0x1E) c = L'^';
    return wideToUtf8(s);
}

constexpr UColor kHighlightColour = 0xff00ffffu;   // "{ffff00}": red and green, opaque

// Each run of each line of a laid-out paragraph, top line first: "[plain]" in the default colour,
// "<text>" highlighted, "{rrggbbaa:text}" in any other colour; lines end with "/".
inline std::string paragraphRuns(const TextParagraph& p) {
    std::string out;
    for (BasicLink* l = p.firstChild; l; l = l->next) {
        for (BasicLink* s = l->firstChild; s; s = s->next) {
            const TextSpan* span = static_cast<TextSpan*>(s);
            const std::string t = shown(span->text);
            if (span->color == TextSpan::kDefaultColor) out += "[" + t + "]";
            else if (span->color == kHighlightColour) out += "<" + t + ">";
            else out += "{" + std::to_string(span->color) + ":" + t + "}";
        }
        out += "/";
    }
    return out;
}

}  // namespace fxtest
