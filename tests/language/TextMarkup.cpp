// TextMarkup: one pass over a text; the code-page check goes through the font's own tables.
#include "TextMarkup.h"

#include <cwctype>
#include <set>

#include "FontCodePage.h"

namespace {

// Only these two colours are accepted: kOpen starts a highlight and kClose ends it. Each mark
// after kMark is '{', six hex digits and '}', which is kMarkLength 8 characters.
const UString kOpen = L"{ffff00}";
const UString kClose = L"{000001}";
constexpr size_t kMarkLength = 8;

bool isHex(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }

// Characters that may follow '%' as a conversion letter, digit or flag. They are used only to
// report conversions the reader does not parse.
bool looksLikeConversion(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'.' ||
           c == L'-' || c == L'+' || c == L'#';
}

}  // namespace

// These control codes stand for icons drawn inside the text: the constructor collects them in
// icons and glyphCharacters drops them.
bool TextMarkup::isIcon(wchar_t c) {
    switch (c) {
    case 0x02: case 0x03: case 0x04: case 0x05: case 0x06: case 0x09:
    case 0x0A: case 0x0B: case 0x0D: case 0x0E: case 0x10:
        return true;
    default:
        return false;
    }
}

// Makes one pass that checks colour marks, splits lines at '|', reads '%' conversions and gathers
// icons, recording every problem in faults rather than stopping. lineLengths always gets one more
// entry than lineBreaks: "a|b" gives {1, 1} and an empty text gives {0}. Marks add nothing to a
// line's length.
TextMarkup::TextMarkup(const UString& text) {
    bool open = false;
    int lineLength = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == kMark) {
            const UString mark = text.substr(i + 1, kMarkLength);
            const bool wellFormed = mark.size() == kMarkLength && mark[0] == L'{' && mark[7] == L'}' &&
                                    isHex(mark[1]) && isHex(mark[2]) && isHex(mark[3]) && isHex(mark[4]) &&
                                    isHex(mark[5]) && isHex(mark[6]);
            // Only kMark itself is skipped here, so the characters after a malformed mark are then
            // read as ordinary text.
            if (!wellFormed) {
                faults.push_back("colour mark at " + std::to_string(i) + " is not '{rrggbb}'");
                continue;
            }
            // Skipping the eight mark characters keeps the braces and hex digits out of the line
            // length and out of placeholder reading.
            i += kMarkLength;
            if (mark == kOpen) {
                if (open) faults.push_back("highlight opened inside a highlight at " + std::to_string(i));
                open = true;
            } else if (mark == kClose) {
                if (!open) faults.push_back("highlight closed without one open at " + std::to_string(i));
                else ++highlights;
                // A close always ends the highlight, even after a fault, so one stray close does
                // not cause a fault at every later mark.
                open = false;
            } else {
                faults.push_back("colour " + wideToUtf8(mark) + " is neither {ffff00} nor {000001}");
            }
            continue;
        }
        if (c == L'|') {
            if (open) faults.push_back("highlight runs across the line break at " + std::to_string(i));
            ++lineBreaks;
            lineLengths.push_back(lineLength);
            lineLength = 0;
            continue;
        }
        if (c == L'%') {
            const size_t start = i;
            readPlaceholder(text, i);
            // readPlaceholder leaves i on the conversion's last character, so a conversion counts
            // its full written length: "%s" adds 2 and "%.2lf" adds 5.
            lineLength += static_cast<int>(i - start) + 1;
            continue;
        }
        if (isIcon(c)) icons += c;
        ++lineLength;
    }
    lineLengths.push_back(lineLength);
    if (open) faults.push_back("highlight left open at the end");
}

// i enters on the '%'. The recognised forms are "%%", "%s", "%d" and "%.Nlf" with a single digit
// N, and for each i is moved to its last character. For anything else i is left unchanged, so the
// next character is read as plain text. A letter, digit or flag there is also recorded in
// oddConversions.
void TextMarkup::readPlaceholder(const UString& text, size_t& i) {
    const UString rest = text.substr(i, 6);
    if (rest.compare(0, 2, L"%%") == 0) {
        ++i;   // the escape stands for one shown character; the loop counts it once
        return;
    }
    if (rest.compare(0, 2, L"%s") == 0 || rest.compare(0, 2, L"%d") == 0) {
        placeholders.push_back(rest.substr(0, 2));
        ++i;
        return;
    }
    if (rest.size() >= 5 && rest[1] == L'.' && rest[2] >= L'0' && rest[2] <= L'9' && rest.compare(3, 2, L"lf") == 0) {
        placeholders.push_back(rest.substr(0, 5));
        i += 4;
        return;
    }
    if (rest.size() >= 2 && looksLikeConversion(rest[1])) oddConversions.push_back(rest.substr(0, 2));
}

// Every kMark is taken to start a mark of kMarkLength characters, with no check on its form, and
// that whole mark is dropped along with the icons.
UString TextMarkup::glyphCharacters(const UString& text) {
    UString glyphs;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kMark) {
            i += kMarkLength;
            continue;
        }
        if (!isIcon(text[i])) glyphs += text[i];
    }
    return glyphs;
}

UString TextMarkup::outsideCodePage(const UString& text, const UString& codePage) {
    FontCodePage::Table table;
    // With no built-in table for the code page, every glyph character is reported as outside it.
    if (!FontCodePage::builtInTable(codePage, table)) return glyphCharacters(text);
    // Positions below 32 are the icons and control codes, and the C1 block of a page is where
    // the undefined bytes map to themselves: neither draws a letter.
    std::set<uint32_t> shown;
    for (size_t position = 32; position < table.entries.size(); ++position) {
        const uint32_t c = table.entries[position];
        if (c == 0x7F || (c >= 0x80 && c <= 0x9F)) continue;
        shown.insert(c);
    }
    UString outside;
    for (wchar_t c : glyphCharacters(text))
        if (!shown.count(static_cast<uint32_t>(c))) outside += c;
    return outside;
}
