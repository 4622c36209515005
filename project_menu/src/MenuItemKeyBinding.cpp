// MenuItemKeyBinding: the pop-up, the hand-over of a caught code, and the key's name.
#include "MenuItemKeyBinding.h"

#include "ContextManager.h"
#include "FontQuad.h"
#include "Global.h"
#include "KeyCapturePopup.h"
#include "KeyCodes.h"
#include "Language.h"
#include "Qel.h"
#include "QelInput.h"
#include "TextIds.h"

namespace {
constexpr int32_t kCentred = 0x14;
}  // namespace

MenuItemKeyBinding::MenuItemKeyBinding(const UString& caption_, const UString& hint_, int32_t* keyCode, float x,
                                       float y, float depth)
    : MenuItem(caption_, hint_, x, y, depth), pKeyCode(keyCode) {}

MenuItemKeyBinding::~MenuItemKeyBinding() = default;

void MenuItemKeyBinding::tick(double total, double dt) {
    MenuItem::tick(total, dt);
    const QelInput* in = theEngine->input;
    // The pop-up gets the address of pendingKeyCode, so the caught code shows up in a later tick
    // and is taken by the block below.
    if (bHovered && in && in->isAnyButtonDown() && theApplication && theApplication->contextManager)
        theApplication->contextManager->push(
            new KeyCapturePopup(caption, theEngine->language->getText(TXT_CONTROLSHINT), &pendingKeyCode));
    // Codes 0 (nothing) and 1 (Escape) keep the binding; so does a code no input has.
    if (static_cast<uint32_t>(pendingKeyCode) >= 2) {
        // A code KeyCodes rejects is dropped, as is any code when no binding field is attached.
        if (KeyCodes::isValid(pendingKeyCode) && pKeyCode) {
            // Unbinding comes before the assignment, so whatever unbindKey clears, this field ends
            // up holding the new code.
            if (theApplication) theApplication->configuration.unbindKey(pendingKeyCode);
            *pKeyCode = pendingKeyCode;
        }
        // Cleared after every outcome, so a caught code is applied only once.
        pendingKeyCode = 0;
    }
}

void MenuItemKeyBinding::renderValue(float, float, float) {
    // keyNames is indexed only with a code KeyCodes accepts; otherwise nothing is drawn.
    if (!pKeyCode || !KeyCodes::isValid(*pKeyCode) || !theEngine->input) return;
    const UString& name = theEngine->input->keyNames[*pKeyCode];
    drawLocalText(font, kCentred, name, Vector(0.0f, 0.0f, 0.0f), getCaptionFitScale(name), captionColour, bShadowed != 0);
}
