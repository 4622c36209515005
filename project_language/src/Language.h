// Language: the texts of every language and the map from text identifier to index. The engine
// builds it last of its services and deletes it first. The compiled-in text tables arrive with
// the language subsystem; until then the object answers availability from the engine's mask.
#pragma once

#include <cstdint>

class Language {
public:
    Language();
    virtual ~Language();
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    // True when the engine's languageMask is empty, or its character at the index is '1'.
    bool isLanguageAvailable(int32_t index) const;
    // Overwrites the input object's key names from the current language.
    void localiseKeyNames();
};
