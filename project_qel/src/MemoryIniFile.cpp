// MemoryIniFile: parsing, typed access and saving of ini files.
#include "MemoryIniFile.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include "ErrorManager.h"
#include "FileManager.h"
#include "Logger.h"
#include "MemoryFile.h"
#include "Qel.h"
#include "SafeFileWriter.h"

namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

MemoryIniFile::MemoryIniFile(const UString& name) : fileName(name) {
    QEL_ASSERT(theEngine != nullptr && theEngine->fileManager != nullptr);
    if (!theEngine->fileManager->fileExists(fileName)) return;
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
        const size_t equals = line.find(L'=');
        if (equals == UString::npos) {
            // Whatever the line holds, its first and last characters are the brackets.
            current = line.size() < 2 ? UString() : line.substr(1, line.size() - 2);
            findOrCreateSection(current);
            continue;
        }
        // Of two lines with the same key, the first one counts.
        findOrCreateSection(current).try_emplace(line.substr(0, equals), line.substr(equals + 1));
    }
}

MemoryIniFile::KeyTable& MemoryIniFile::findOrCreateSection(const UString& section) {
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
    return !value.empty() && value[0] == L'Y';
}

UString MemoryIniFile::getOrAddString(const UString& section, const UString& key, const UString& fallback) {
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

void MemoryIniFile::setString(const UString& section, const UString& key, const UString& value) {
    KeyTable& keys = findOrCreateSection(section);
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
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 8);
    if (result.ec != std::errc()) return L"0.00000000";
    return utf8ToWide(std::string(text, result.ptr));
}

UString MemoryIniFile::formatBool(bool value) {
    return value ? L"Yes" : L"No";
}

std::string MemoryIniFile::toBytes() const {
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
    if (SafeFileWriter::writeFile(fileName, bytes.data(), bytes.size(), &error)) return true;
    const UString reason = utf8ToWide(std::strerror(error));
    QEL_LOG(L"Warning: could not save %s (errno %d:%s); the previous file is kept.", fileName.c_str(),
            error, reason.c_str());
    return false;
}
