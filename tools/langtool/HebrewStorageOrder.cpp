// HebrewStorageOrder: reading order to stored order, line by line and run by run.
#include "HebrewStorageOrder.h"

#include <algorithm>
#include <vector>

namespace {

// What a piece of a line is, for the order it reads in: Latin text, Hebrew, a number (digits or a
// numeric placeholder), the marks that may belong to a number, or anything else (spaces,
// punctuation, icons), which takes the direction of what surrounds it.
enum class Kind { Latin, Hebrew, Number, Separator, Sign, Suffix, Other };

struct Piece {
    UString text;
    Kind kind = Kind::Other;
    bool floatPlaceholder = false;
    bool leftToRight = false;   // resolved: stays in a left-to-right run
};

bool isHebrewBlock(wchar_t c) { return c >= 0x0590 && c <= 0x05FF; }
bool isLatinLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool isHex(wchar_t c) { return isDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }
bool isIcon(wchar_t c) { return c >= 0x01 && c <= 0x1F && c != HebrewStorageOrder::kColourCode; }

Kind kindOf(wchar_t c) {
    if (isHebrewBlock(c)) return Kind::Hebrew;
    if (isLatinLetter(c)) return Kind::Latin;
    if (isDigit(c)) return Kind::Number;
    if (c == L',' || c == L'.' || c == L':' || c == L'/') return Kind::Separator;
    if (c == L'+' || c == L'-') return Kind::Sign;
    if (c == L'%' || c == L'#' || c == L'$' || c == 0xB0) return Kind::Suffix;
    return Kind::Other;
}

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
            piece.kind = hasHebrew(span) ? Kind::Hebrew
                         : std::any_of(span.begin(), span.end(), isLatinLetter) ? Kind::Latin
                         : std::any_of(span.begin(), span.end(), isDigit)       ? Kind::Number
                                                                                : Kind::Other;
            i = close + HebrewStorageOrder::kColourCodeLength;
        } else if (c == L'%' && placeholderLength(line, i, piece.floatPlaceholder) > 0) {
            const size_t length = placeholderLength(line, i, piece.floatPlaceholder);
            piece.text = line.substr(i, length);
            const wchar_t conversion = piece.text.back();
            piece.kind = conversion == L's' || conversion == L'c' || conversion == L'p' ? Kind::Latin : Kind::Number;
            i += length;
        } else {
            piece.text = UString(1, c);
            piece.kind = kindOf(c);
            ++i;
        }
        pieces.push_back(piece);
    }
    return true;
}

// Which pieces read left to right, as a bidirectional text editor shows the line in a
// right-to-left paragraph: Latin text and numbers do; marks between the digits of one number, a
// sign before it and a percent sign after it join it; other characters between two Latin pieces
// read with them, and everywhere else right to left. A number that follows Latin text reads
// with it. Two choices of our own: a sign before a number stays before it, and the comma after a
// floating-point value stays in its run (the version error messages).
void resolveDirections(std::vector<Piece>& pieces) {
    const size_t n = pieces.size();
    const auto kindAt = [&](size_t i) { return i < n ? pieces[i].kind : Kind::Other; };
    for (size_t i = 0; i < n; ++i) {
        Piece& piece = pieces[i];
        const bool afterBlank = i == 0 || pieces[i - 1].text == L" " || pieces[i - 1].text == L"(";
        if (piece.kind == Kind::Sign && afterBlank && kindAt(i + 1) == Kind::Number) piece.kind = Kind::Number;
    }
    for (size_t i = 1; i + 1 < n; ++i) {
        Piece& piece = pieces[i];
        if ((piece.kind == Kind::Separator || piece.kind == Kind::Sign) && pieces[i - 1].kind == Kind::Number &&
            pieces[i + 1].kind == Kind::Number)
            piece.kind = Kind::Number;
    }
    for (size_t i = 1; i < n; ++i)
        if (pieces[i].text == L"," && pieces[i - 1].floatPlaceholder) pieces[i].kind = Kind::Number;
    // Percent signs on either side of a number, however many.
    for (size_t i = 0; i < n; ++i) {
        if (pieces[i].kind != Kind::Number) continue;
        for (size_t k = i + 1; k < n && pieces[k].kind == Kind::Suffix; ++k) pieces[k].kind = Kind::Number;
        for (size_t k = i; k-- > 0 && pieces[k].kind == Kind::Suffix;) pieces[k].kind = Kind::Number;
    }
    Kind strong = Kind::Hebrew;   // the line itself reads right to left
    for (Piece& piece : pieces) {
        if (piece.kind == Kind::Separator || piece.kind == Kind::Sign || piece.kind == Kind::Suffix) piece.kind = Kind::Other;
        if (piece.kind == Kind::Latin || piece.kind == Kind::Hebrew) strong = piece.kind;
        if (piece.kind == Kind::Number && strong == Kind::Latin) piece.kind = Kind::Latin;
        piece.leftToRight = piece.kind == Kind::Latin || piece.kind == Kind::Number;
    }
    // Other characters read left to right only between two Latin pieces.
    for (size_t i = 0; i < n;) {
        if (pieces[i].kind != Kind::Other) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < n && pieces[end].kind == Kind::Other) ++end;
        const bool betweenLatin = i > 0 && pieces[i - 1].kind == Kind::Latin && end < n && pieces[end].kind == Kind::Latin;
        for (size_t k = i; k < end; ++k) pieces[k].leftToRight = betweenLatin;
        i = end;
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
    resolveDirections(pieces);
    // Blocks in reading order: a left-to-right run stays whole; everything else is one piece,
    // mirrored.
    std::vector<UString> blocks;
    for (size_t i = 0; i < pieces.size();) {
        if (!pieces[i].leftToRight) {
            UString text = pieces[i].text;
            if (text.size() == 1) text[0] = mirrored(text[0]);
            blocks.push_back(text);
            ++i;
            continue;
        }
        UString run;
        for (; i < pieces.size() && pieces[i].leftToRight; ++i) run += pieces[i].text;
        blocks.push_back(run);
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
