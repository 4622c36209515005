// Wide-text helpers: formatting, UTF-8 conversion, trimming, splitting and number reading.
// Everything works on its arguments and a per-call scratch area only.
#include "TextUtils.h"

#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <cxxabi.h>
#include <locale.h>
#include <memory>

namespace {

constexpr size_t kFormatCapacity = 65536;   // characters, terminating NUL included
constexpr size_t kQuickCapacity = 512;      // most lines fit here without touching the heap
constexpr wchar_t kReplacement = 0xFFFD;

// Rewrites every plain "%s" conversion to "%ls" so that string arguments are wide texts.
// Flags, width and precision stay where they are; "%%" is copied as an escape.
UString widenStringConversions(const UString& format) {
    UString out;
    out.reserve(format.size() + 8);
    const size_t n = format.size();
    size_t i = 0;
    while (i < n) {
        wchar_t c = format[i];
        if (c != L'%') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == L'%') {
            out += L"%%";
            i += 2;
            continue;
        }
        // Argument index, flags, width and precision.
        size_t j = i + 1;
        while (j < n && wcschr(L"0123456789$-+ #'*.", format[j]) && format[j] != 0) ++j;
        size_t lengthStart = j;
        while (j < n && wcschr(L"hlLqjzt", format[j]) && format[j] != 0) ++j;
        bool hasLength = j != lengthStart;
        out.append(format, i, lengthStart - i);
        out.append(format, lengthStart, j - lengthStart);
        if (j < n) {
            if (format[j] == L's' && !hasLength) out += L'l';
            out += format[j];
            ++j;
        }
        i = j;
    }
    return out;
}

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

void appendUtf8(std::string& out, uint32_t c) {
    if (c <= 0x7F) {
        out += static_cast<char>(c);
    } else if (c <= 0x7FF) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c <= 0xFFFF) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// The C locale for number reading, made once; uselocale switches only the calling thread.
locale_t cNumericLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

}  // namespace

void formatText(UString& result, UString format, va_list args) {
    format = widenStringConversions(format);

    wchar_t quick[kQuickCapacity];
    va_list attempt;
    va_copy(attempt, args);
    int written = vswprintf(quick, kQuickCapacity, format.c_str(), attempt);
    va_end(attempt);
    if (written >= 0) {
        result.assign(quick, static_cast<size_t>(written));
        return;
    }

    std::unique_ptr<wchar_t[]> scratch(new wchar_t[kFormatCapacity]);
    va_copy(attempt, args);
    written = vswprintf(scratch.get(), kFormatCapacity, format.c_str(), attempt);
    va_end(attempt);
    if (written < 0) {
        result = L"<XXX>";
        return;
    }
    result.assign(scratch.get(), static_cast<size_t>(written));
}

UString formatStringFrom(const UString* format, ...) {
    UString result;
    va_list args;
    va_start(args, format);
    formatText(result, *format, args);
    va_end(args);
    return result;
}

UString& assignFormattedFrom(UString& target, const UString* format, ...) {
    va_list args;
    va_start(args, format);
    formatText(target, *format, args);
    va_end(args);
    return target;
}

UString utf8ToWide(const std::string& text) {
    UString out;
    out.reserve(text.size());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            out += static_cast<wchar_t>(b0);
            ++i;
            continue;
        }
        size_t extra;
        uint32_t value;
        if (b0 >= 0xC0 && b0 <= 0xDF) {
            extra = 1;
            value = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            extra = 2;
            value = b0 & 0x0F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            extra = 3;
            value = b0 & 0x07;
        } else {
            // A stray continuation byte or a lead byte of no valid form.
            out += kReplacement;
            ++i;
            continue;
        }
        // Take the continuation bytes that are there; a cut or broken sequence becomes one
        // replacement character and decoding resumes at the first byte that did not fit.
        size_t taken = 0;
        while (taken < extra && i + 1 + taken < n &&
               isContinuation(static_cast<unsigned char>(text[i + 1 + taken]))) {
            value = (value << 6) | (static_cast<unsigned char>(text[i + 1 + taken]) & 0x3F);
            ++taken;
        }
        i += 1 + taken;
        // A longer form than the value needs would let bytes that never read as a zero or a
        // surrogate decode to one: a name whose first character decodes to zero reads as no name.
        static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (taken < extra || value > 0x10FFFF || value < kLeast[extra] || (value >= 0xD800 && value <= 0xDFFF)) {
            out += kReplacement;
            continue;
        }
        out += static_cast<wchar_t>(value);
    }
    return out;
}

UString typeNameOf(const std::type_info& type) {
    int status = 0;
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const UString name = utf8ToWide(status == 0 && plain ? plain : type.name());
    std::free(plain);
    return name;
}

std::string wideToUtf8(const UString& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t ch : text) {
        const int32_t c = static_cast<int32_t>(ch);
        if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, static_cast<uint32_t>(c));
        }
    }
    return out;
}

void toUpperCase(UString& text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(towupper(static_cast<wint_t>(c)));
}

void trimWhitespace(UString& text) {
    size_t end = text.size();
    while (end > 0 && isBlank(text[end - 1])) --end;
    if (end == 0) {
        text.clear();
        return;
    }
    text.erase(end);
    size_t start = 0;
    while (isBlank(text[start])) ++start;
    text.erase(0, start);
}

UString extractFileName(const UString& path) {
    const size_t slash = path.find_last_of(L"/\\");
    if (slash == UString::npos) return path;
    return path.substr(slash + 1);
}

std::vector<UString> splitString(const UString& text, wchar_t separator) {
    std::vector<UString> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == UString::npos) break;
        UString piece = text.substr(start, at - start);
        if (separator == L'\n' && !piece.empty() && piece.back() == L'\r') piece.pop_back();
        pieces.push_back(std::move(piece));
        start = at + 1;
    }
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

double parseDouble(const UString& text) {
    const wchar_t* begin = text.c_str();
    wchar_t* end = nullptr;
    double value = 0.0;
    locale_t loc = cNumericLocale();
    if (loc != static_cast<locale_t>(0)) {
        locale_t previous = uselocale(loc);
        value = wcstod(begin, &end);
        uselocale(previous);
    } else {
        value = wcstod(begin, &end);
    }
    return end == begin ? 0.0 : value;
}

int parseInt(const UString& text) {
    const wchar_t* begin = text.c_str();
    wchar_t* end = nullptr;
    const long long value = wcstoll(begin, &end, 10);
    if (end == begin) return 0;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
