// GameText: where the game takes its texts and cleans texts from other players. Until the
// language tables are in, a text is its identifier name in brackets (a stand-in that logs), and
// cleaning drops control characters and the line-break mark "|".
#pragma once

#include "TextUtils.h"

class GameText {
public:
    // The text of the identifier in the current language.
    static UString get(const wchar_t* identifier);
    // A name or chat line from another player, safe to show: no control characters, no "|".
    static UString clean(const UString& text);
};
