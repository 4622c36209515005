// TextMarkup: what one text of the language table carries besides its words: printf
// placeholders, yellow highlights (U+001E "{ffff00}" ... U+001E "{000001}"), "|" line breaks and
// icon characters; the length of each line as the paragraph layout measures it (marks take no
// width, icons do); and every fault of the marks. A "%" that starts none of the game's
// conversions is a plain percent sign, as in the hints that are never formatted.
#pragma once

#include <string>
#include <vector>

#include "TextUtils.h"

class TextMarkup {
public:
    explicit TextMarkup(const UString& text);

    static constexpr wchar_t kMark = 0x1E;
    static bool isIcon(wchar_t c);
    // The characters of the text that need a glyph: neither icons nor colour marks.
    static UString glyphCharacters(const UString& text);
    // Characters that code page cp ("1250" ... "1255") cannot show, in order of appearance.
    static UString outsideCodePage(const UString& text, const UString& codePage);

    std::vector<UString> placeholders;   // "%s", "%d", "%.1lf" ... in order; "%%" is none
    std::vector<UString> oddConversions; // "%" followed by something that looks like a conversion
    int lineBreaks = 0;
    int highlights = 0;                  // complete yellow stretches
    UString icons;                       // the icon characters in order
    std::vector<int> lineLengths;        // per line, marks not counted
    std::vector<std::string> faults;     // malformed, nested, open or split highlights

private:
    void readPlaceholder(const UString& text, size_t& i);
};
