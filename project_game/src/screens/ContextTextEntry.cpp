// ContextTextEntry: typing, and Enter or Escape on release.
#include "ContextTextEntry.h"

#include "GameText.h"
#include "KeyCodes.h"
#include "MenuItemTextInput.h"
#include "MenuPanel.h"
#include "MyRootObject.h"
#include "PlayerInfo.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "ResourceManager.h"

namespace {
// True when the resource manager already holds the named resource. Without the art, no panel or
// input box is built and input stays null.
bool contextTextEntryHasArt(const wchar_t* name) {
    return theEngine && theEngine->resourceManager && theEngine->resourceManager->find(name, false) != nullptr;
}
// Acting on release, not press, means the key that closes the box is already up when the overlay
// beneath checks its own close keys.
bool released(const QelInput* in, int32_t code) { return in && in->previousKeys[code] && !in->keys[code]; }
}  // namespace

ContextTextEntry::ContextTextEntry() {
    // Falls back to 800x480 when there is no graphics device.
    const int32_t W = theEngine->graphics ? theEngine->graphics->screenWidth : 800;
    const int32_t H = theEngine->graphics ? theEngine->graphics->screenHeight : 480;
    // The panel spans the screen width less 100 and is 140 tall, centred on the bottom edge.
    if (contextTextEntryHasArt(L"gui-game-button:0"))
        addTail(new MenuPanel(L"", false, 0.0f, static_cast<float>(-H / 2), 0.0f, static_cast<float>(W - 100), 140.0f));
    if (contextTextEntryHasArt(L"gui-game-button")) {
        input = new MenuItemTextInput(GameText::get(TXT_SENDCHATMESSAGE), L"", &chatText, kMaxLength, 75.0f,
                                      static_cast<float>(30 - H / 2), 0.0f);
        input->setWidth(W / 2);
        input->bAlwaysHovered = 1;
        addTail(input);
    }
}

ContextTextEntry::~ContextTextEntry() = default;

void ContextTextEntry::tickContents(double total, double dt) {
    // This calls the Context base, since this screen is a Context and not a MenuScreen.
    Context::tickContents(total, dt);
    const QelInput* in = theEngine->input;
    if (released(in, DIK_RETURN)) {
        // Empty text is not sent, and neither is text when no local player record is found. In
        // both cases Enter still closes the box, and sentCount counts only texts actually sent.
        if (!chatText.empty()) {
            MyRootObject* root = MyRootObject::find();
            if (PlayerInfo* pi = root ? root->findLocalPlayerInfo() : nullptr) {
                pi->sendChatMessage(chatText);
                ++sentCount;
            }
        }
        bDone = 1;
    }
    // Escape only closes the box; the typed text is left unsent.
    if (released(in, DIK_ESCAPE)) bDone = 1;
}
