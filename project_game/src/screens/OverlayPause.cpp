// OverlayPause: the three items, the quit, and the frozen game beneath the menu.
#include "OverlayPause.h"

#include "ContextManager.h"
#include "FontQuad.h"
#include "GameController.h"
#include "GameText.h"
#include "Logger.h"
#include "Global.h"
#include "MenuItemApplyToggle.h"
#include "MenuItemButton.h"
#include "MenuPanel.h"
#include "MyRootObject.h"
#include "NetRole.h"
#include "PlayerInfo.h"
#include "Qel.h"
#include "QelInput.h"
#include "QelNetwork.h"
#include "ResourceManager.h"
#include "Skin.h"

// Registers the class and its factory under ContextOverlay.
QEL_IMPLEMENT_CLASS(OverlayPause, L"_058a88f5", 0x058a88f5, ContextOverlay::staticClass(), (qelFactory<OverlayPause, BasicLink>))

namespace {
// A missing engine or resource manager counts as missing art.
bool overlayPauseHasArt(const wchar_t* name) {
    return theEngine && theEngine->resourceManager && theEngine->resourceManager->find(name, false) != nullptr;
}
}  // namespace

// Without both button resources, no item is made and resumeItem and quitItem stay null, which the
// tick then skips.
OverlayPause::OverlayPause() {
    // The server never shows the menu; it is built where its art is.
    if (!overlayPauseHasArt(L"gui-game-button") || !overlayPauseHasArt(L"gui-game-button:0")) return;
    addTail(new MenuPanel(GameText::get(TXT_PAUSED), false, 0.0f, 0.0f, 0.0f, 384.0f, 334.0f));
    resumeItem = new MenuItemButton(GameText::get(TXT_RESUME), GameText::get(TXT_RESUMEHINT), 0.0f, 50.0f, 0.0f);
    addItem(resumeItem, true);
    quitItem = new MenuItemButton(GameText::get(TXT_QUITGAME), GameText::get(TXT_QUITGAMEHINT), 0.0f, 0.0f, 0.0f);
    addItem(quitItem, false);
    if (theApplication) {
        MenuItemApplyToggle* mute = new MenuItemApplyToggle(GameText::get(TXT_MUTEAUDIO), GameText::get(TXT_MUTEAUDIOHINT),
                                                            &theApplication->configuration.bMuteAudio, -103.0f, -100.0f,
                                                            0.0f);
        mute->captionLocation = READING_SIGN > 0 ? MenuItem::CAPTION_RIGHT : MenuItem::CAPTION_LEFT;
        addItem(mute, false);
    }
}

OverlayPause::~OverlayPause() = default;

void OverlayPause::tickContents(double total, double dt) {
    ContextOverlay::tickContents(total, dt);
    // Resume closes the overlay only by setting bDone.
    if (resumeItem && resumeItem->takeClicked()) bDone = 1;
    // takeClicked runs before the time test, so a quit click within closeGuardTime of opening is
    // taken and dropped. A later click only sets the role's quit reason and leaves the closing to
    // that.
    if (quitItem && quitItem->takeClicked() && timeInState > closeGuardTime) {
        if (NetRole* role = THEROLE) role->quitReason = NetRole::QUIT_USERQUIT;
    }
}

void OverlayPause::renderContents() {
    // The drawing goes in layers: the frozen game frame, the menu, the pointer layer, and then the
    // other players' pointers on top.
    MyRootObject* root = MyRootObject::find();
    if (root && root->gameController) root->gameController->renderFrame();
    MenuScreen::renderContents();
    ContextManager* stack = theApplication ? theApplication->contextManager : nullptr;
    if (stack && stack->pointerLayer) stack->pointerLayer->renderFrame();
    NetRole* role = THEROLE;
    // Remote pointers show only from game type 2 up, and only when there is a player list.
    if (!role || role->gameType < 2 || !root || !root->playerInfoList) return;
    Skin* pointer = overlayPauseHasArt(L"mousePointer:0") ? static_cast<Skin*>(theEngine->resourceManager->find(L"mousePointer:0", true)) : nullptr;
    FontQuad* small = theApplication ? theApplication->fontSmall : nullptr;
    for (BasicLink* l = root->playerInfoList->firstChild; l; l = l->next) {
        if (!l->isActive()) continue;
        PlayerInfo* p = static_cast<PlayerInfo*>(l);
        // Inactive entries are skipped, and so is the local player, except in game type 4.
        if (p->isLocal() && role->gameType != 4) continue;
        const UColor colour = p->playerID2color();
        if (pointer) {
            // A temporary renderable borrows the shared pointer skin for one draw in each player's
            // colour. The skin is unhooked again before the temporary leaves scope.
            Renderable r;
            r.pSkin = pointer;
            r.position = p->remotePointer;
            r.color = colour;
            r.updateVisuals();
            r.render();
            r.pSkin = nullptr;
        }
        // The name is drawn offset from the pointer by 35 in x and -30 in y, in the player's
        // colour.
        if (small)
            small->drawTextAt(colour, 515, p->name, Vector(p->remotePointer.x + 35.0f, p->remotePointer.y - 30.0f, 0.0f));
    }
}

void OverlayPause::activate(bool bFirst) {
    QelInput* in = theEngine->input;
    if (bFirst && in) {
        // The pointer and input mode are saved only on the first activation, so a later
        // re-activation keeps the place from before the pause.
        savedPointer = in->pointerPosition;
        savedInputMode = in->inputMode;
    }
    MenuScreen::activate(bFirst);
    if (bFirst) QEL_LOG(L"The game is paused.");
}

void OverlayPause::deactivate(bool bClosing) {
    MenuScreen::deactivate(bClosing);
    // The pause closes only by Resume or Escape (quitting ends the game beneath it instead).
    if (bClosing) QEL_LOG(L"The game goes on.");
    // The pointer is moved back only on closing and only when the saved mode is not MODE_NONE. The
    // pointer layer is then updated from the moved mouse.
    QelInput* in = theEngine->input;
    // No touch steering in this build: the pointer always goes back where it was.
    if (bClosing && in && savedInputMode != QelInput::MODE_NONE) {
        in->setMousePosition(savedPointer.x, savedPointer.y, savedPointer.z);
        ContextManager* stack = theApplication ? theApplication->contextManager : nullptr;
        if (stack && stack->pointerLayer) stack->pointerLayer->updateMouse();
    }
}
