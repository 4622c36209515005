// KeyCapturePopup: the first newly pressed code of each frame, until a frame brings none.
#include "KeyCapturePopup.h"

#include "Qel.h"
#include "QelInput.h"

KeyCapturePopup::KeyCapturePopup(const UString& popupTitle, const UString& popupMessage, int32_t* keyCode)
    : pKeyCode(keyCode) {
    bShowPointer = 0;
    title = popupTitle;
    message = popupMessage;
    firstLabel.clear();
    layout();
    if (pKeyCode) *pKeyCode = 0;
}

KeyCapturePopup::~KeyCapturePopup() = default;

void KeyCapturePopup::tickContents(double total, double dt) {
    DialogScreen::tickContents(total, dt);
    const QelInput* in = theEngine->input;
    const int32_t k = in ? in->getFirstKeyPressed() : 0;
    if (!pKeyCode) return;
    if (k != 0) *pKeyCode = k;
    else if (*pKeyCode != 0) bDone = 1;
}
