// TipInput: what the game's tips tell of the player's input: a key's name as the input names it
// (the key code's identifier when it names none) and the input's mode (0 none, 1 mouse, 2 keyboard).
#pragma once

#include <cstdint>

#include "KeyCodes.h"
#include "Qel.h"
#include "QelInput.h"
#include "TextUtils.h"

class TipInput {
public:
    static UString keyName(int32_t code) {
        if (theEngine->input && code >= 0 && code < KeyCodes::KEY_COUNT && !theEngine->input->keyNames[code].empty())
            return theEngine->input->keyNames[code];
        const wchar_t* id = KeyCodes::getIdentifier(code);
        return id ? UString(id) : UString();
    }
    static int32_t mode() { return theEngine->input ? theEngine->input->inputMode : 0; }
};
