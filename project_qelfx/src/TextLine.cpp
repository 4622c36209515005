// TextLine: cuts the text at its colour tags. A mark without a well-formed tag after it is dropped
// and what follows stays text in the current colour; the line logs one warning for all of them.
#include "TextLine.h"

#include "FontQuad.h"
#include "Logger.h"
#include "TextSpan.h"

namespace {

// The font's markup: the mark, then a tag "{rrggbb}".
constexpr wchar_t kMarkup = FontQuad::kMarkup;
constexpr size_t kTagLength = static_cast<size_t>(FontQuad::kMarkupLength);

int32_t hexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

constexpr size_t kLoggedCharacters = 64;   // enough to find the line, however long it is

}  // namespace

bool TextLine::readColorTag(const UString& text, size_t mark, UColor& color) {
    // The mark must be in range before the subtraction, and at least kTagLength characters must
    // follow it.
    if (mark >= text.size() || text[mark] != kMarkup || text.size() - mark - 1 < kTagLength) return false;
    const wchar_t* tag = text.data() + mark + 1;
    if (tag[0] != L'{' || tag[kTagLength - 1] != L'}') return false;
    uint32_t value = 0;
    // The digits between the braces are read high first: "{ff8000}" gives 0xff8000.
    for (size_t i = 1; i + 1 < kTagLength; ++i) {
        const int32_t d = hexDigit(tag[i]);
        if (d < 0) return false;
        value = value << 4 | static_cast<uint32_t>(d);
    }
    // The colour is written only on success, so a failed read leaves the caller's colour as it
    // was.
    color = tagValueToColor(value);
    return true;
}

UColor TextLine::tagValueToColor(uint32_t value) {
    if (value == 1) return 0x00010000u;
    // The tag's first digit pair lands in the low byte: 0xff8000 gives 0xff0080ff. "{000001}"
    // selects the default-colour marker, TextSpan::kDefaultColor.
    return 0xff000000u | (value & 0xffu) << 16 | ((value >> 8) & 0xffu) << 8 | ((value >> 16) & 0xffu);
}

void TextLine::findDrawnCharacters(const UString& text, std::vector<bool>& drawn) {
    drawn.assign(text.size(), true);
    UColor ignored = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != kMarkup) continue;
        // Every mark is hidden, even before a malformed tag; only a well-formed tag's characters
        // are hidden too.
        drawn[i] = false;
        if (!readColorTag(text, i, ignored)) continue;
        // readColorTag has checked the text is long enough, so these indexes stay in range.
        for (size_t k = 1; k <= kTagLength; ++k) drawn[i + k] = false;
        i += kTagLength;
    }
}

TextLine::TextLine(const UString& text, FontQuad* font, UColor startColor) {
    UColor current = startColor;
    // An empty text still gets one empty span, so the line always has a child.
    if (text.empty()) {
        addTail(new TextSpan(text, font, current));
    } else {
        UString run;
        int32_t malformed = 0;
        size_t at = 0;
        for (;;) {
            const size_t mark = text.find(kMarkup, at);
            // The text up to the mark, or the rest when there is none, joins the current run; the
            // mark itself is never appended.
            run.append(text, at, mark == UString::npos ? UString::npos : mark - at);
            if (mark == UString::npos) break;
            UColor tagColor = current;
            if (readColorTag(text, mark, tagColor)) {
                // Runs are cut only at well-formed tags, and two tags in a row make no empty span.
                // Example: "ab", a red tag, then "cd" gives spans "ab" in startColor and "cd" in
                // red.
                if (!run.empty()) addTail(new TextSpan(run, font, current));
                run.clear();
                current = tagColor;
                at = mark + 1 + kTagLength;
            } else {
                ++malformed;
                // A malformed tag loses only its mark; its braces and digits stay in the run as
                // text.
                at = mark + 1;
            }
        }
        if (!run.empty()) addTail(new TextSpan(run, font, current));
        if (malformed > 0) {
            // Only the first 64 characters are logged, with "..." when the line is longer.
            const UString shown = text.substr(0, kLoggedCharacters);
            QEL_LOG(L"%d malformed colour tag(s) shown as text in line '%s%s'.", malformed, shown.c_str(),
                    text.size() > kLoggedCharacters ? L"..." : L"");
        }
    }
    // Each span's width includes its trailing spacing, so the sum is the line's full advance.
    for (BasicLink* s = firstChild; s; s = s->next) width += static_cast<TextSpan*>(s)->width;
    // The colour in force after the last tag, or startColor when there is none.
    endColor = current;
}
