// Language: construction from the generated tables, the completeness check, language selection and
// the lookups by name.
#include "Language.h"

#include <cstdlib>
#include <string>

#include "ErrorManager.h"
#include "FontCodePage.h"
#include "KeyCodes.h"
#include "Logger.h"
#include "Qel.h"
#include "QelInput.h"
#include "TextTables.h"

// Builds and serves the game's text table. Construction registers every identifier name, copies
// each language's text pointers from TextTables into one language-major array, lets an optional
// hook see the table, and then stops the program if any slot is null. setLanguage picks the
// current language against the engine's languageMask and pushes its reading order, code page and
// key names to other services. Lookups by name go through identifierMap with a custom hash;
// lookups by index read the array directly.
const wchar_t* const Language::kEmptyText = L"";

uint64_t Language::IdentifierHash::hash(const wchar_t* name) {
    uint64_t h = 0;
    for (const wchar_t* p = name; *p; ++p)
        h = h * 5 + static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(*p)));
    return h;
}

size_t Language::IdentifierHash::operator()(const UString& name) const {
    return static_cast<size_t>(hash(name.c_str()));
}

Language::Language() { construct(nullptr); }

Language::Language(const std::function<void(const wchar_t** table)>& afterFill) { construct(&afterFill); }

Language::~Language() = default;

void Language::construct(const std::function<void(const wchar_t** table)>* afterFill) {
    identifierMap.max_load_factor(1.0f);
    identifierMap.rehash(kInitialBuckets);
    currentLanguage = -1;
    bRightToLeft = 0;
    for (const wchar_t*& slot : stringTable) slot = nullptr;
    // A name listed twice keeps its first index, since insertIdentifier does not overwrite.
    registerIdentifiers();
    for (int32_t language = 0; language < NUMLANGUAGES; ++language) fillTexts(language);
    // The hook runs before the check, so a slot it clears triggers the fatal error.
    if (afterFill && *afterFill) (*afterFill)(stringTable);
    checkCompleteness();
}

void Language::registerIdentifiers() {
    for (int32_t index = 0; index < NUMSTRINGS; ++index)
        insertIdentifier(makeIdentifierString(TextTables::identifierNames[index]), index);
}

void Language::fillTexts(int32_t language) {
    const wchar_t* const* texts = TextTables::texts[language];
    for (int32_t index = 0; index < NUMSTRINGS; ++index) stringTable[language * NUMSTRINGS + index] = texts[index];
}

void Language::checkCompleteness() const {
    for (int32_t language = 0; language < NUMLANGUAGES; ++language)
        for (int32_t index = 0; index < NUMSTRINGS; ++index) {
            if (stringTable[language * NUMSTRINGS + index]) continue;
            // The message quotes the English text of the same index, or kEmptyText when that one
            // is missing too.
            const wchar_t* english = stringTable[index] ? stringTable[index] : kEmptyText;
            ErrorManager::fatal(formatString(L"String %d ('%s') is missing from language %d.", index, english, language),
                                "Language", __FILE__, __LINE__);
        }
}

std::pair<Language::IdentifierMap::iterator, bool> Language::insertIdentifier(const UString& name, int32_t index) {
    return identifierMap.emplace(name, index);
}

const wchar_t* Language::getTextChecked(int32_t index) const {
    if (isValidTextIndex(index)) return getText(index);
    QEL_LOG(L"Text index %d is outside the table; nothing shown.", index);
    return kEmptyText;
}

bool Language::isLanguageAvailable(int32_t index) const {
    const UString& mask = theEngine->languageMask;
    if (mask.empty()) return true;
    return index >= 0 && static_cast<size_t>(index) < mask.size() && mask[static_cast<size_t>(index)] == L'1';
}

void Language::setLanguage(int32_t index) {
    currentLanguage = index;
    const UString& mask = theEngine->languageMask;
    // The unsigned cast sends negative indices above 10 as well, so -1 becomes 4294967295 and
    // falls back to 0. With a mask of "101", index 1 and index 5 both fall back to 0.
    if (static_cast<uint32_t>(index) > 10u) {
        currentLanguage = 0;
    } else if (!mask.empty() && (static_cast<size_t>(index) >= mask.size() || mask[static_cast<size_t>(index)] != L'1')) {
        currentLanguage = 0;   // the fallback is not held against the mask
    }
    bRightToLeft = 0;
    // This runs after currentLanguage is final, because getText reads it.
    if (UString(getText(TXT_LANGUAGEREADINGORDER)) == L"RTL") bRightToLeft = 1;
    // The fonts draw through the code page of the language in use.
    FontCodePage::languageCodePage = getText(TXT_LANGUAGECODEPAGE);
    FontCodePage::languageCompositeChars = getText(TXT_LANGUAGECOMPOSITECHARS);
    localiseKeyNames();
}

void Language::localiseKeyNames() {
    if (theEngine && theEngine->input) fillKeyNames(theEngine->input->keyNames);
}

void Language::fillKeyNames(UString* names) const {
    // Passes bFailIfUnknown as true, so a key identifier missing from the tables ends the program.
    KeyCodes::fillKeyNames(names, [this](const wchar_t* identifier) { return UString(getTextByString(identifier, true)); });
}

int32_t Language::autodetectLanguage() const { return autodetectLanguage(std::getenv("LANG")); }

int32_t Language::autodetectLanguage(const char* lang) const {
    // Servers and containers often run without LANG, or with "C": that is no match, not a fault.
    std::string code = lang ? lang : "";
    // Only the language part is compared: "de_DE.UTF-8" becomes "de", while "C" stays one
    // character and skips the search.
    if (code.size() > 2) code.resize(2);
    const UString prefix = utf8ToWide(code);
    QEL_LOG(L"Trying to autodetect system language '%s'...", prefix.c_str());
    if (prefix.size() == 2) {
        for (int32_t language = 0; language < NUMLANGUAGES; ++language) {
            // The first available language in index order wins.
            if (!isLanguageAvailable(language) || prefix != getTextIn(language, TXT_LANGUAGEISOCODE)) continue;
            QEL_LOG(L"Found match.");
            return language;
        }
    }
    QEL_LOG(L"Not found.");
    return 0;
}

int32_t Language::findIdentifier(const wchar_t* name) const {
    const auto found = identifierMap.find(makeIdentifierString(name));
    return found == identifierMap.end() ? -1 : found->second;
}

const wchar_t* Language::getTextByString(const wchar_t* name, bool bFailIfUnknown) const {
    const int32_t index = findIdentifier(name);
    if (index >= 0) return getText(index);
    if (bFailIfUnknown)
        ErrorManager::fatal(formatString(L"Unknown string identifier '%s'", name), "getTextByString", __FILE__, __LINE__);
    return kEmptyText;
}

bool Language::hasString(const wchar_t* name) const { return findIdentifier(name) >= 0; }
