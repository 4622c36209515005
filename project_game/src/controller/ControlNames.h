// ControlNames: what the game's tips say about the controls: the name of a key as the input object
// loaded it for the keyboard layout (else its identifier), and the input mode in force.
#pragma once

#include <cstdint>

#include "KeyCodes.h"
#include "Qel.h"
#include "QelInput.h"
#include "TextUtils.h"

class ControlNames {
public:
    static UString keyName(int32_t code) {
        if (theEngine->input && code >= 0 && code < KeyCodes::KEY_COUNT && !theEngine->input->keyNames[code].empty())
            return theEngine->input->keyNames[code];
        const wchar_t* id = KeyCodes::getIdentifier(code);
        return id ? UString(id) : UString();
    }
    // QelInput::Mode: 0 none, 1 mouse, 2 keyboard; 0 without an input object.
    static int32_t inputMode() { return theEngine->input ? theEngine->input->inputMode : 0; }
};
