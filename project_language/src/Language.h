// Language: every text of the game in 11 languages (pointers into the compiled-in tables), the map
// from identifier name to index, and the language in use with its reading order. The engine builds
// it last of its services and deletes it first; the loader chooses the language once per run.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

#include "TextIds.h"
#include "TextUtils.h"

class Language {
public:
    // h = h * 5 + c over the name, 64-bit, each character taken as a signed 32-bit value.
    struct IdentifierHash {
        size_t operator()(const UString& name) const;
        static uint64_t hash(const wchar_t* name);
    };
    using IdentifierMap = std::unordered_map<UString, int32_t, IdentifierHash>;
    static constexpr size_t kInitialBuckets = 193;

    // The whole table from the compiled-in texts; stops the program when a text is missing.
    Language();
    // Test seam: `afterFill` sees the filled table (NUMLANGUAGES * NUMSTRINGS slots, language-major)
    // before the completeness check, and may clear slots to show the check at work.
    explicit Language(const std::function<void(const wchar_t** table)>& afterFill);
    ~Language();
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    // The current language's text of an index the code names; not range-checked. Before the first
    // setLanguage it reads English.
    const wchar_t* getText(int32_t index) const {
        return stringTable[(currentLanguage < 0 ? 0 : currentLanguage) * NUMSTRINGS + index];
    }
    // A text of a given language, for the special keys of other languages.
    const wchar_t* getTextIn(int32_t language, int32_t index) const { return stringTable[language * NUMSTRINGS + index]; }
    // A text index that came from outside (the network): outside 0..1699 it gives the empty text
    // and a log line, never a read beyond the table.
    const wchar_t* getTextChecked(int32_t index) const;
    static bool isValidTextIndex(int32_t index) { return index >= 0 && index < NUMSTRINGS; }

    // True when the engine's languageMask is empty, or its character at the index is '1'.
    bool isLanguageAvailable(int32_t index) const;
    // Makes a language current (0 when it is above 10 or not available), sets the reading order,
    // hands the fonts the language's code page and composite setting, and renames the keys.
    void setLanguage(int32_t index);
    // Overwrites the input object's 456 key names from the current language.
    void localiseKeyNames();
    // The 456 key names of the current language into `names` (KeyCodes::KEY_COUNT entries).
    void fillKeyNames(UString* names) const;
    // The first available language whose LANGUAGEISOCODE equals the first two characters of the
    // LANG variable; 0 when none does, also when LANG is unset, empty or shorter than two.
    int32_t autodetectLanguage() const;
    int32_t autodetectLanguage(const char* lang) const;

    // The current language's text of an identifier name; an unknown name gives the empty text, or
    // ends the program with "Unknown string identifier '%s'" when bFailIfUnknown is set.
    const wchar_t* getTextByString(const wchar_t* name, bool bFailIfUnknown) const;
    bool hasString(const wchar_t* name) const;
    // The index of a name, or -1.
    int32_t findIdentifier(const wchar_t* name) const;
    static UString makeIdentifierString(const wchar_t* literal) { return UString(literal); }
    // Adds (name, index) unless the name is present; the first registration wins.
    std::pair<IdentifierMap::iterator, bool> insertIdentifier(const UString& name, int32_t index);

    int32_t getCurrentLanguage() const { return currentLanguage; }
    int32_t readingOrder() const { return bRightToLeft; }
    const IdentifierMap& getIdentifierMap() const { return identifierMap; }

    // The empty text every absent text points to.
    static const wchar_t* const kEmptyText;

private:
    void construct(const std::function<void(const wchar_t** table)>* afterFill);
    void registerIdentifiers();
    void fillTexts(int32_t language);
    void checkCompleteness() const;

    const wchar_t* stringTable[NUMLANGUAGES * NUMSTRINGS];
    IdentifierMap identifierMap;
    int32_t currentLanguage = -1;
    int32_t bRightToLeft = 0;
};
