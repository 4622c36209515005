// HebrewStorageOrder: reading order to stored order, line by line and run by run.
#include "HebrewStorageOrder.h"

#include <algorithm>
#include <vector>

namespace {

// Which way a piece of a line reads: left to right (Latin, digits, placeholders), right to left
// (Hebrew) or either (spaces, punctuation, icons), which then follows the line.
enum class Flow { Ltr, Rtl, Neutral };

struct Piece {
    UString text;
    Flow flow = Flow::Neutral;
    bool digit = false;            // a single digit, for signs and percent signs around numbers
    bool floatPlaceholder = false;
};

bool isHebrewBlock(wchar_t c) { return c >= 0x0590 && c <= 0x05FF; }
bool isLatinLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool isHex(wchar_t c) { return isDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }
bool isIcon(wchar_t c) { return c >= 0x01 && c <= 0x1F && c != HebrewStorageOrder::kColourCode; }

wchar_t mirrored(wchar_t c) {
    switch (c) {
        case L'(': return L')';
        case L')': return L'(';
        case L'[': return L']';
        case L']': return L'[';
        case L'<': return L'>';
        case L'>': return L'<';
        default: return c;
    }
}

// The arrow icons point the other way once the icon has changed sides.
wchar_t swappedIcon(wchar_t c) {
    if (c == HebrewStorageOrder::kBackIcon) return HebrewStorageOrder::kNextIcon;
    if (c == HebrewStorageOrder::kNextIcon) return HebrewStorageOrder::kBackIcon;
    return c;
}

// Length of the printf conversion that starts at text[at] ('%'), or 0 when none does. No space flag:
// "90% of" is a percent sign, not a conversion.
size_t placeholderLength(const UString& text, size_t at, bool& isFloat) {
    size_t i = at + 1;
    while (i < text.size() && (text[i] == L'-' || text[i] == L'+' || text[i] == L'#' || text[i] == L'0')) ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i < text.size() && text[i] == L'.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i;
    }
    while (i < text.size() && (text[i] == L'l' || text[i] == L'h' || text[i] == L'L' || text[i] == L'z')) ++i;
    if (i >= text.size()) return 0;
    static const UString kConversions = L"diouxXeEfgGcsp";
    if (kConversions.find(text[i]) == UString::npos) return 0;
    isFloat = text[i] == L'f' || text[i] == L'e' || text[i] == L'E' || text[i] == L'g' || text[i] == L'G';
    return i + 1 - at;
}

bool isColourCode(const UString& text, size_t at) {
    if (at + HebrewStorageOrder::kColourCodeLength > text.size()) return false;
    if (text[at] != HebrewStorageOrder::kColourCode || text[at + 1] != L'{' || text[at + 8] != L'}') return false;
    for (size_t k = 2; k < 8; ++k)
        if (!isHex(text[at + k])) return false;
    return true;
}

bool isClosingCode(const UString& text, size_t at) { return text.compare(at + 1, 8, L"{000001}") == 0; }

bool hasHebrew(const UString& text) {
    return std::any_of(text.begin(), text.end(), [](wchar_t c) { return HebrewStorageOrder::isHebrewLetter(c); });
}

bool hasLtrStrong(const UString& text) {
    return std::any_of(text.begin(), text.end(), [](wchar_t c) { return isLatinLetter(c) || isDigit(c); });
}

bool parenthesesBalanced(const UString& line, std::string& why) {
    int depth = 0;
    for (wchar_t c : line) {
        if (c == L'(') ++depth;
        if (c == L')' && --depth < 0) break;
    }
    if (depth == 0) return true;
    why = depth < 0 ? "a ')' closes no '('" : "a '(' is never closed";
    return false;
}

bool storeSpan(const UString& span, UString& stored, std::string& why);

// Splits a line into pieces; a coloured span becomes one piece, already stored, codes around it.
bool splitPieces(const UString& line, std::vector<Piece>& pieces, std::string& why) {
    size_t i = 0;
    while (i < line.size()) {
        const wchar_t c = line[i];
        Piece piece;
        if (c == HebrewStorageOrder::kColourCode) {
            if (!isColourCode(line, i)) {
                why = "a colour code must be U+001E followed by {rrggbb}";
                return false;
            }
            if (isClosingCode(line, i)) {
                why = "a closing colour code {000001} without an opening one";
                return false;
            }
            size_t close = i + HebrewStorageOrder::kColourCodeLength;
            while (close < line.size() && line[close] != HebrewStorageOrder::kColourCode) ++close;
            if (close >= line.size()) {
                why = "a colour code is never closed on its line";
                return false;
            }
            if (!isColourCode(line, close) || !isClosingCode(line, close)) {
                why = "a colour span must end with {000001} before the next colour starts";
                return false;
            }
            const size_t start = i + HebrewStorageOrder::kColourCodeLength;
            const UString span = line.substr(start, close - start);
            UString storedSpan;
            if (!storeSpan(span, storedSpan, why)) return false;
            piece.text = line.substr(i, HebrewStorageOrder::kColourCodeLength) + storedSpan +
                         line.substr(close, HebrewStorageOrder::kColourCodeLength);
            piece.flow = hasHebrew(span) ? Flow::Rtl : hasLtrStrong(span) ? Flow::Ltr : Flow::Neutral;
            i = close + HebrewStorageOrder::kColourCodeLength;
        } else if (c == L'%' && placeholderLength(line, i, piece.floatPlaceholder) > 0) {
            const size_t length = placeholderLength(line, i, piece.floatPlaceholder);
            piece.text = line.substr(i, length);
            piece.flow = Flow::Ltr;
            i += length;
        } else {
            piece.text = UString(1, c);
            piece.digit = isDigit(c);
            piece.flow = isHebrewBlock(c) ? Flow::Rtl : (isLatinLetter(c) || piece.digit) ? Flow::Ltr : Flow::Neutral;
            ++i;
        }
        pieces.push_back(piece);
    }
    return true;
}

// Signs, percent signs and the comma after a floating-point value belong to their number's run.
void joinNumberMarks(std::vector<Piece>& pieces) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece& piece = pieces[i];
        if (piece.flow != Flow::Neutral || piece.text.size() != 1) continue;
        const wchar_t c = piece.text[0];
        const Piece* before = i > 0 ? &pieces[i - 1] : nullptr;
        const Piece* after = i + 1 < pieces.size() ? &pieces[i + 1] : nullptr;
        if (c == L'%' && before && before->digit) piece.flow = Flow::Ltr;
        if ((c == L'-' || c == L'+') && after && after->digit &&
            (!before || before->text == L" " || before->text == L"("))
            piece.flow = Flow::Ltr;
        if (c == L',' && before && before->floatPlaceholder) piece.flow = Flow::Ltr;
    }
}

// A line (or a coloured span) without its icons.
bool storeSpan(const UString& span, UString& stored, std::string& why) {
    std::vector<Piece> pieces;
    if (!splitPieces(span, pieces, why)) return false;
    // A line without Hebrew that has a Latin letter or a digit reads left to right as it stands.
    if (!hasHebrew(span) && hasLtrStrong(span)) {
        stored = span;
        return true;
    }
    joinNumberMarks(pieces);
    // Blocks in reading order: a left-to-right run (with what lies between its pieces, as long as
    // no Hebrew does) stays whole; everything else is one piece, mirrored.
    std::vector<UString> blocks;
    for (size_t i = 0; i < pieces.size();) {
        if (pieces[i].flow != Flow::Ltr) {
            UString text = pieces[i].text;
            if (text.size() == 1) text[0] = mirrored(text[0]);
            blocks.push_back(text);
            ++i;
            continue;
        }
        size_t last = i;
        for (size_t k = i + 1; k < pieces.size() && pieces[k].flow != Flow::Rtl; ++k)
            if (pieces[k].flow == Flow::Ltr) last = k;
        UString run;
        for (size_t k = i; k <= last; ++k) run += pieces[k].text;
        blocks.push_back(run);
        i = last + 1;
    }
    stored.clear();
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) stored += *block;
    return true;
}

bool storeLine(const UString& line, UString& stored, std::string& why) {
    if (!hasHebrew(line)) return storeSpan(line, stored, why);
    if (!parenthesesBalanced(line, why)) return false;
    // An icon that leads (or ends) the label, with its spaces, goes to the other side with one space.
    if (line.size() > 2 && isIcon(line[0]) && line[1] == L' ') {
        const size_t label = line.find_first_not_of(L' ', 1);
        UString rest;
        if (!storeSpan(line.substr(label), rest, why)) return false;
        stored = rest + L' ' + swappedIcon(line[0]);
        return true;
    }
    if (line.size() > 2 && isIcon(line.back()) && line[line.size() - 2] == L' ') {
        const size_t labelEnd = line.find_last_not_of(L' ', line.size() - 2);
        UString rest;
        if (!storeSpan(line.substr(0, labelEnd + 1), rest, why)) return false;
        stored = UString(1, swappedIcon(line.back())) + L' ' + rest;
        return true;
    }
    return storeSpan(line, stored, why);
}

}  // namespace

bool HebrewStorageOrder::store(const UString& reading, UString& stored, std::string& why) {
    std::vector<UString> lines;
    size_t start = 0;
    for (;;) {
        const size_t bar = reading.find(L'|', start);
        lines.push_back(reading.substr(start, bar == UString::npos ? UString::npos : bar - start));
        if (bar == UString::npos) break;
        start = bar + 1;
    }
    // Faults are reported for the first line in reading order.
    std::vector<UString> storedLines(lines.size());
    for (size_t n = 0; n < lines.size(); ++n) {
        if (storeLine(lines[n], storedLines[n], why)) continue;
        if (lines.size() > 1) why = "line " + std::to_string(n + 1) + ": " + why;
        return false;
    }
    UString result;
    for (size_t n = storedLines.size(); n-- > 0;) {
        result += storedLines[n];
        if (n > 0) result += L'|';
    }
    stored = result;
    return true;
}
