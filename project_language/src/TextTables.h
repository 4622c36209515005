// TextTables: the compiled-in texts of every language, generated at build time from
// project_language/data (tools/langgen). Constant data only; the Language object points into it.
#pragma once

#include <cstdint>

#include "TextIds.h"

struct TextTables {
    // texts[language][index]: never null; a pending row holds the English text ("[NAME]" in English).
    static const wchar_t* const* const texts[NUMLANGUAGES];
    static const wchar_t* const identifierNames[NUMSTRINGS];
    static const char* const isoCodes[NUMLANGUAGES];   // the data file prefix of each language
    static const bool pending[NUMLANGUAGES][NUMSTRINGS];
    static const int32_t pendingCounts[NUMLANGUAGES];
};
