// MemoryIniFile: parsing, typed access and saving of ini files.
#include "MemoryIniFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cwchar>

#include "ErrorManager.h"
#include "FileManager.h"
#include "Logger.h"
#include "MemoryFile.h"
#include "Qel.h"
#include "SafeFileWriter.h"

namespace {

// Written at the start of every saved file.
const char kByteOrderMark[] = "\xEF\xBB\xBF";

// A hand-edited value can be any length: the log shows its start and its size.
constexpr size_t kLoggedTextLength = 40;

// A line parsed from a file cannot hold a newline, so a parsed section and key map to one string
// without a clash.
UString usedKey(const UString& section, const UString& key) {
    return section + L"\n" + key;
}

// The number the whole text spells, or false; an integer beyond 64 bits counts as a number out
// of every range (infinite), so that it is reported as such.
bool parseWholeText(const UString& text, bool wholeNumber, double& value) {
    const wchar_t* begin = text.c_str();
    while (*begin == L' ' || *begin == L'\t') ++begin;
    if (wholeNumber) {
        wchar_t* end = nullptr;
        errno = 0;
        // On overflow wcstoll returns the largest or smallest long long and sets ERANGE; only the
        // sign of that result is kept.
        const long long n = wcstoll(begin, &end, 10);
        // If nothing was parsed, or anything follows the digits, the text is no number: "12abc"
        // fails.
        if (end == begin || *end != L'\0') return false;
        value = errno == ERANGE ? (n < 0 ? -HUGE_VAL : HUGE_VAL) : static_cast<double>(n);
        return true;
    }
    // Decimal only: parseDouble would also take "inf", "nan" and hexadecimal.
    const wchar_t* c = begin;
    auto digits = [&c] {
        const wchar_t* start = c;
        while (*c >= L'0' && *c <= L'9') ++c;
        return c != start;
    };
    if (*c == L'+' || *c == L'-') ++c;
    // The mantissa needs a digit before or after the point: "5." and ".5" pass, while "." and "+"
    // fail.
    bool bMantissa = digits();
    if (*c == L'.') {
        ++c;
        bMantissa = digits() || bMantissa;
    }
    if (!bMantissa) return false;
    if (*c == L'e' || *c == L'E') {
        ++c;
        if (*c == L'+' || *c == L'-') ++c;
        // An exponent mark needs at least one digit: "1e" and "1e+" fail.
        if (!digits()) return false;
    }
    if (*c != L'\0') return false;
    value = parseDouble(begin);   // beyond the double range: infinite, outside every range
    return true;
}

}  // namespace

MemoryIniFile::MemoryIniFile(const UString& name) : fileName(name) {
    QEL_ASSERT(theEngine != nullptr && theEngine->fileManager != nullptr);
    // A missing file leaves the object empty but keeps its name, so save can still create the
    // file.
    if (!theEngine->fileManager->fileExists(fileName)) return;
    // Flags 0 read the file now, so file.bytes is filled before parse, and the block goes with
    // file when the constructor ends.
    MemoryFile file(fileName, 0);
    parse(file.bytes);
}

MemoryIniFile::MemoryIniFile(const ByteBuffer& buffer) {
    parse(buffer);
}

MemoryIniFile::~MemoryIniFile() = default;

void MemoryIniFile::parse(const ByteBuffer& buffer) {
    UString text;
    bufferToText(text, buffer);
    // Keys before the first header belong to the section with the empty name, which only
    // comes into being when such a key does.
    UString current;
    for (UString& line : splitString(text, L'\n')) {
        trimWhitespace(line);
        if (line.empty()) continue;
        // A line without '=' is a header. Any other line is split at its first '=', so a value may
        // itself hold '='.
        const size_t equals = line.find(L'=');
        if (equals == UString::npos) {
            // Whatever the line holds, its first and last characters are the brackets.
            current = line.size() < 2 ? UString() : line.substr(1, line.size() - 2);
            // A header creates its section even when no key follows, so toBytes still writes it.
            findOrCreateSection(current);
            continue;
        }
        // Of two lines with the same key, the first one counts.
        findOrCreateSection(current).try_emplace(line.substr(0, equals), line.substr(equals + 1));
    }
}

MemoryIniFile::KeyTable& MemoryIniFile::findOrCreateSection(const UString& section) {
    // Because lookup creates sections, a read of an unknown section through hasKey or getString
    // adds it, and toBytes then writes an empty header for it.
    return sections.try_emplace(section, NameHash::kInitialBuckets).first->second;
}

bool MemoryIniFile::hasKey(const UString& section, const UString& key) {
    const KeyTable& keys = findOrCreateSection(section);
    return keys.find(key) != keys.end();
}

UString MemoryIniFile::getString(const UString& section, const UString& key) {
    const KeyTable& keys = findOrCreateSection(section);
    const auto found = keys.find(key);
    if (found == keys.end())
        QEL_ERROR(formatString(L"Key '%s' could not be found in section '%s'.", key.c_str(), section.c_str()));
    return found->second;
}

int32_t MemoryIniFile::getInt(const UString& section, const UString& key) {
    return parseInt(getString(section, key));
}

double MemoryIniFile::getDouble(const UString& section, const UString& key) {
    return parseDouble(getString(section, key));
}

bool MemoryIniFile::getBool(const UString& section, const UString& key) {
    const UString value = getString(section, key);
    // Only a value starting with a capital Y is true: "Yes" and "Y" are, while "yes" and "1" are
    // not.
    return !value.empty() && value[0] == L'Y';
}

UString MemoryIniFile::getOrAddString(const UString& section, const UString& key, const UString& fallback) {
    // A missing key gets the fallback in its stored text form, and the result then goes through
    // the same parsing as a value read from the file.
    if (!hasKey(section, key)) setString(section, key, fallback);
    return getString(section, key);
}

int32_t MemoryIniFile::getOrAddInt(const UString& section, const UString& key, int32_t fallback) {
    if (!hasKey(section, key)) setInt(section, key, fallback);
    return getInt(section, key);
}

double MemoryIniFile::getOrAddDouble(const UString& section, const UString& key, double fallback) {
    if (!hasKey(section, key)) setDouble(section, key, fallback);
    return getDouble(section, key);
}

bool MemoryIniFile::getOrAddBool(const UString& section, const UString& key, bool fallback) {
    if (!hasKey(section, key)) setBool(section, key, fallback);
    return getBool(section, key);
}

double MemoryIniFile::readSetting(const UString& section, const UString& key, bool wholeNumber, double fallback,
                                  double lowest, double highest, const UString& fallbackText) {
    const UString text = getString(section, key);
    double value = 0.0;
    const bool bNumber = parseWholeText(text, wholeNumber, value);
    // A value equal to the fallback passes even outside the range: with range 1 to 10 and fallback
    // 0, "0" and "5" are used but "11" is not.
    if (bNumber && ((value >= lowest && value <= highest) || value == fallback)) return value;

    // Every font's text cache reads the same key: one line tells it.
    UString& used = usedInsteadOfText[usedKey(section, key)];
    // The log line is written once per key and fallback text, so a second failing read returns the
    // fallback silently; a different fallback text logs again.
    if (used == fallbackText) return fallback;
    used = fallbackText;

    // A 50-character value logs as [S] k="<first 40 characters>..." (50 characters is outside 1 to
    // 10; using 5.
    UString shown = text.substr(0, kLoggedTextLength);
    if (text.size() > kLoggedTextLength) shown += formatString(L"...\" (%d characters", static_cast<int32_t>(text.size()));
    else shown += L"\"";
    const UString range = wholeNumber ? formatString(L"%d to %d", static_cast<int32_t>(lowest), static_cast<int32_t>(highest))
                                      : formatString(L"%g to %g", lowest, highest);
    QEL_LOG(L"[%s] %s=\"%s is %s %s; using %s.", section.c_str(), key.c_str(), shown.c_str(),
            bNumber ? L"outside" : L"no number in", range.c_str(), fallbackText.c_str());
    return fallback;
}

int32_t MemoryIniFile::getOrAddInt(const UString& section, const UString& key, int32_t fallback, int32_t lowest,
                                   int32_t highest) {
    if (!hasKey(section, key)) setInt(section, key, fallback);
    // The ranged read goes through readSetting, so a stored value out of range yields the fallback
    // while the stored text stays as it is.
    return getInt(section, key, fallback, lowest, highest);
}

int32_t MemoryIniFile::getInt(const UString& section, const UString& key, int32_t fallback, int32_t lowest,
                              int32_t highest) {
    // A returned value lies within [lowest, highest] or equals the int32_t fallback, and wcstoll
    // yields only whole numbers, so the cast back stays in range.
    return static_cast<int32_t>(readSetting(section, key, true, fallback, lowest, highest, formatInt(fallback)));
}

double MemoryIniFile::getOrAddDouble(const UString& section, const UString& key, double fallback, double lowest,
                                     double highest) {
    if (!hasKey(section, key)) setDouble(section, key, fallback);
    return readSetting(section, key, false, fallback, lowest, highest, formatDouble(fallback));
}

bool MemoryIniFile::keepsUnusableText(const UString& section, const UString& key) const {
    // True after readSetting has rejected the stored text, until setString writes a value that
    // differs from the fallback text.
    return usedInsteadOfText.count(usedKey(section, key)) != 0;
}

void MemoryIniFile::setString(const UString& section, const UString& key, const UString& value) {
    const auto used = usedInsteadOfText.find(usedKey(section, key));
    if (used != usedInsteadOfText.end()) {
        // Writing back the very fallback that stood in for unusable text changes nothing, so the
        // user's text stays in the file and the next read logs nothing.
        if (used->second == value) return;
        usedInsteadOfText.erase(used);
    }
    KeyTable& keys = findOrCreateSection(section);
    // Erase then emplace replaces the value; emplace alone would keep the old one, which is what
    // parse relies on for duplicate keys.
    keys.erase(key);
    keys.emplace(key, value);
}

void MemoryIniFile::setInt(const UString& section, const UString& key, int32_t value) {
    setString(section, key, formatInt(value));
}

void MemoryIniFile::setDouble(const UString& section, const UString& key, double value) {
    setString(section, key, formatDouble(value));
}

void MemoryIniFile::setBool(const UString& section, const UString& key, bool value) {
    setString(section, key, formatBool(value));
}

UString MemoryIniFile::formatInt(int32_t value) {
    return std::to_wstring(value);
}

UString MemoryIniFile::formatDouble(double value) {
    // to_chars never looks at the locale, so a settings file written under a locale with a
    // decimal comma still reads back everywhere.
    char text[400];
    // Fixed notation with 8 decimals: 0.5 becomes 0.50000000. Even the largest double (309 integer
    // digits) fits in 400 characters.
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 8);
    if (result.ec != std::errc()) return L"0.00000000";
    return utf8ToWide(std::string(text, result.ptr));
}

UString MemoryIniFile::formatBool(bool value) {
    return value ? L"Yes" : L"No";
}

std::string MemoryIniFile::toBytes() const {
    // Each section is written as its header, its key=value lines and a blank line, all in UTF-8
    // with \n endings.
    std::string bytes = kByteOrderMark;
    for (const auto& [section, keys] : sections) {
        bytes += wideToUtf8(L"[" + section + L"]");
        bytes += '\n';
        for (const auto& [key, value] : keys) {
            bytes += wideToUtf8(key + L"=" + value);
            bytes += '\n';
        }
        bytes += '\n';
    }
    return bytes;
}

bool MemoryIniFile::save() {
    const std::string bytes = toBytes();
    int error = 0;
    // SafeFileWriter reports the errno through error. On failure, save logs it with its message
    // and returns false instead of stopping the program.
    if (SafeFileWriter::writeFile(fileName, bytes.data(), bytes.size(), &error)) return true;
    const UString reason = utf8ToWide(std::strerror(error));
    QEL_LOG(L"Warning: could not save %s (errno %d:%s); the previous file is kept.", fileName.c_str(),
            error, reason.c_str());
    return false;
}
