// MemoryIniFile: a whole ini file held in memory as sections of key and value texts. The engine's
// configuration files, the services' settings and the texture descriptions live in these. Owns
// its tables; save() replaces the file on disk only once the new content is safely written.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "ByteBuffer.h"
#include "NameHash.h"
#include "TextUtils.h"

class MemoryIniFile {
public:
    // Reads the file when the file manager says it exists (archive or disk, as its bForceDisk
    // says); otherwise starts empty, without a message. save() writes to this name.
    explicit MemoryIniFile(const UString& fileName);
    // Parses the bytes; the file name stays empty.
    explicit MemoryIniFile(const ByteBuffer& buffer);
    virtual ~MemoryIniFile();
    MemoryIniFile(const MemoryIniFile&) = delete;
    MemoryIniFile& operator=(const MemoryIniFile&) = delete;

    // True when the key is in the section; a missing section is created (empty).
    bool hasKey(const UString& section, const UString& key);

    // A missing key is fatal: test with hasKey and write the default first.
    UString getString(const UString& section, const UString& key);
    int32_t getInt(const UString& section, const UString& key);
    double getDouble(const UString& section, const UString& key);
    bool getBool(const UString& section, const UString& key);   // first character 'Y'

    // Settings: a missing key is first written with its default, then the value is read (the
    // file may hold the player's own).
    UString getOrAddString(const UString& section, const UString& key, const UString& fallback);
    int32_t getOrAddInt(const UString& section, const UString& key, int32_t fallback);
    double getOrAddDouble(const UString& section, const UString& key, double fallback);
    bool getOrAddBool(const UString& section, const UString& key, bool fallback);

    // Number settings with the range the game works in. A text that is no whole number (for the
    // int form) or no finite number, and a number outside [lowest, highest], read as the default,
    // which is always taken as it is (it may stand outside the range, as -1 for "the desktop
    // size" does). Such a reading is logged with the key, the text and the value used; the file
    // keeps the text (see setString).
    int32_t getOrAddInt(const UString& section, const UString& key, int32_t fallback, int32_t lowest,
                        int32_t highest);
    double getOrAddDouble(const UString& section, const UString& key, double fallback, double lowest,
                          double highest);
    // The same for files whose keys must all be there (a missing key is fatal).
    int32_t getInt(const UString& section, const UString& key, int32_t fallback, int32_t lowest, int32_t highest);

    // True while the key holds a text that a range reading could not use (and read as the default).
    bool keepsUnusableText(const UString& section, const UString& key) const;

    // Writing the value that a range reading used in place of the player's text keeps his text:
    // only a value the game itself changed replaces it.
    void setString(const UString& section, const UString& key, const UString& value);
    void setInt(const UString& section, const UString& key, int32_t value);
    void setDouble(const UString& section, const UString& key, double value);
    void setBool(const UString& section, const UString& key, bool value);

    // Writes the whole file to its name through a temporary file; on failure the old file stays
    // and a warning is logged. True when the file on disk now holds this content.
    bool save();

    // The bytes save() writes: BOM, then per section "[name]", "key=value" lines and an empty
    // line, each ended by a single line feed.
    std::string toBytes() const;

    const UString& getFileName() const { return fileName; }

    // Text forms of typed values; numbers always use '.' as the decimal point.
    static UString formatInt(int32_t value);        // "%d"
    static UString formatDouble(double value);      // "%.8lf"
    static UString formatBool(bool value);          // "Yes" / "No"

private:
    using KeyTable = std::unordered_map<UString, UString, NameHash>;
    using SectionTable = std::unordered_map<UString, KeyTable, NameHash>;

    void parse(const ByteBuffer& buffer);
    KeyTable& findOrCreateSection(const UString& section);
    // The value used, or the default when the text is out of range or no number; logs that case.
    double readSetting(const UString& section, const UString& key, bool wholeNumber, double fallback,
                       double lowest, double highest, const UString& fallbackText);

    UString fileName;
    SectionTable sections{NameHash::kInitialBuckets};
    // Section, a line feed and key of each setting read as the default instead of its text, with
    // the text of that default.
    std::unordered_map<UString, UString, NameHash> usedInsteadOfText;
};
