// ContextOverlay: the close keys, the guard time and the network-frame rule.
#include "ContextOverlay.h"

#include "GameConfiguration.h"
#include "Global.h"
#include "KeyCodes.h"
#include "MyRootObject.h"
#include "NetRole.h"
#include "Qel.h"
#include "QelInput.h"
#include "QelNetwork.h"

QEL_IMPLEMENT_CLASS(ContextOverlay, L"_7ecaa5e7", 0x7ecaa5e7, MenuScreen::staticClass(), (qelFactory<ContextOverlay, BasicLink>))

namespace {
// True only for a valid, positive key code that is down in this frame and was up in the last one.
// A joystick binding of 0 or below never counts, so an unset menu button cannot close the overlay.
bool newPress(const QelInput* in, int32_t code) {
    return KeyCodes::isValid(code) && code > 0 && in->keys[code] && !in->previousKeys[code];
}
}  // namespace

ContextOverlay::ContextOverlay() {
    NetRole* role = THEROLE;
    // A role with no output gets no keyboard navigation of the menu items.
    if (role && role->bNoOutput) bKeyboardNavigation = 0;
    // The game root closes overlays; the screen stack must not.
    bCloseOnEscape = 0;
}

ContextOverlay::~ContextOverlay() = default;

bool ContextOverlay::closeKeyPressed() {
    const QelInput* in = theEngine ? theEngine->input : nullptr;
    if (!in) return false;
    if (newPress(in, DIK_ESCAPE)) return true;
    if (!theApplication) return false;
    const GameConfiguration& c = theApplication->configuration;
    return newPress(in, c.joyMenu[0]) || newPress(in, c.joyMenu[1]);
}

void ContextOverlay::tickContents(double total, double dt) {
    MenuScreen::tickContents(total, dt);
    MyRootObject* root = MyRootObject::find();
    // The close keys are ignored while the root holds a text entry box, so typing Escape there
    // does not also close the overlay.
    if (!(root && root->textEntry) && closeKeyPressed()) closeRequested = true;
    NetRole* role = THEROLE;
    // Closing happens only in a frame with a network tick. In other frames the request stays
    // pending.
    if (!role || !role->bNetworkFrame || !(bDone || closeRequested)) return;
    if (timeInState > closeGuardTime && root) {
        ++closeCalls;
        root->closeOverlay(objectUID);
        return;
    }
    // An early request is cleared here, not kept. For example, with a guard time of 0.1 and
    // timeInState 0.05, the player must press again later.
    bDone = 0;
    closeRequested = false;
}
