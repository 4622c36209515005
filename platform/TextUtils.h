// Wide-text helpers: every text inside the game is a UString of 32-bit characters; these free
// functions format, convert to and from UTF-8, trim, upper-case, split and read numbers.
// They keep no state between calls, so any thread may use them.
#pragma once

#include <cstdarg>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

using UString = std::wstring;   // wchar_t is 32 bits on every platform we ship

// printf-style formatting into result. The format is taken by value because it is rewritten:
// every plain "%s" conversion (with or without flags, width or precision) becomes "%ls", so each
// "%s" argument must be a NUL-terminated wide text (pass s.c_str() of a UString), never narrow
// text. "%%" is an escape: "%%s" prints the two characters %s. The result holds at most 65,535
// characters; a longer result, or a formatting failure, gives "<XXX>".
void formatText(UString& result, UString format, va_list args);

// Implementation entries of the two variadic wrappers below; call the wrappers instead.
UString formatStringFrom(const UString* format, ...);
UString& assignFormattedFrom(UString& target, const UString* format, ...);

// Returns the formatted text; "%s" arguments are const wchar_t* (s.c_str()). See formatText.
template <typename... Args>
UString formatString(const UString& format, Args... args) {
    static_assert((std::is_scalar<Args>::value && ...),
                  "formatString takes plain values; pass a UString as s.c_str()");
    return formatStringFrom(&format, args...);
}

// Formats into target and returns it; "%s" arguments are const wchar_t* (s.c_str()).
template <typename... Args>
UString& assignFormatted(UString& target, const UString& format, Args... args) {
    static_assert((std::is_scalar<Args>::value && ...),
                  "assignFormatted takes plain values; pass a UString as s.c_str()");
    return assignFormattedFrom(target, &format, args...);
}

// UTF-8 <-> UString. Decoding never reads past the end; a stray, cut, overlong or malformed sequence,
// or a surrogate, gives U+FFFD. Encoding writes one to four bytes; a value that is no code point
// (negative, a surrogate, above U+10FFFF) is written as EF BF BD.
UString utf8ToWide(const std::string& text);
std::string wideToUtf8(const UString& text);
// A C++ type's name as written in the code (the compiler's mangled name where it cannot be read).
UString typeNameOf(const std::type_info& type);

// In place: every character through towupper (the process's LC_CTYPE).
void toUpperCase(UString& text);
// In place: cuts space, tab, CR and LF from both ends.
void trimWhitespace(UString& text);
// The part after the last '/' or '\\'; the whole text when there is none.
UString extractFileName(const UString& path);
// Pieces between separators; with '\n' as separator a CR ending a piece is dropped. A trailing
// separator gives no empty last piece; the empty text gives no piece.
std::vector<UString> splitString(const UString& text, wchar_t separator);

// Leading blanks skipped, reading stops at the first character that does not fit, 0 when nothing
// can be read. The decimal point is always '.', whatever the locale.
double parseDouble(const UString& text);
int parseInt(const UString& text);   // out-of-range values are clamped to the 32-bit range
