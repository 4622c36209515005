// Language: availability from the engine's language mask.
#include "Language.h"

#include "Qel.h"

Language::Language() = default;
Language::~Language() = default;

bool Language::isLanguageAvailable(int32_t index) const {
    const UString& mask = theEngine->languageMask;
    if (mask.empty()) return true;
    return index >= 0 && static_cast<size_t>(index) < mask.size() && mask[static_cast<size_t>(index)] == L'1';
}

// The key names stay the input object's defaults until the text tables exist.
void Language::localiseKeyNames() {}
