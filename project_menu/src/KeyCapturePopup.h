// KeyCapturePopup: a dialog without buttons that waits for one key or joystick button and writes
// its code into an int the asker owns (0 while none). It closes in the first frame without a new
// press after one was caught; Escape is caught as code 1, so askers ignore codes below 2.
#pragma once

#include <cstdint>

#include "DialogScreen.h"
#include "TextUtils.h"

class KeyCapturePopup : public DialogScreen {
public:
    KeyCapturePopup(const UString& popupTitle, const UString& popupMessage, int32_t* keyCode);
    ~KeyCapturePopup() override;

    void tickContents(double total, double dt) override;

    int32_t* pKeyCode = nullptr;   // not owned
};
