// GameText: where the game takes its texts, and how it cleans texts that come from other players.
// Texts come from the engine's language object (or, where no engine language exists, from a
// language object of its own, which reads English).
#pragma once

#include <cstdint>

#include "TextIds.h"
#include "TextUtils.h"

class Language;

class GameText {
public:
    static const wchar_t* get(int32_t textId);
    // By identifier name; the empty text for an unknown name.
    static const wchar_t* get(const wchar_t* identifier);
    // A name or chat line from another player, safe to show: no control characters, no "|".
    static UString clean(const UString& text);
    // 1234567 as "1,234,567" with the language's thousands separator.
    static UString formatInteger(int32_t value);

private:
    static const Language& language();
};
