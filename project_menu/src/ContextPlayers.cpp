// ContextPlayers: the list, the three buttons and the delete confirmation.
#include "ContextPlayers.h"

#include <cmath>

#include "ContextManager.h"
#include "ContextNameEntry.h"
#include "DialogScreen.h"
#include "Global.h"
#include "Language.h"
#include "ListRowText.h"
#include "MenuItemButton.h"
#include "MenuItemCloseButton.h"
#include "MenuPanel.h"
#include "PlayerListTargets.h"
#include "Qel.h"
#include "QelInput.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "TextIds.h"

namespace {

UString contextPlayersText(int32_t id) { return theEngine->language->getText(id); }

constexpr UColor kCurrentColour = 0xffffffffu;
constexpr UColor kOtherColour = 0xff80ff00u;
constexpr int32_t kContextPlayersMaxNameWidth = 300;
const wchar_t kCurrentMarker[] = {0x0001, 0};

}  // namespace

ContextPlayers::ContextPlayers() {
    bDeleteOnClose = 1;
    if (Sound* pop = static_cast<Sound*>(theEngine->resourceManager->find(L"pop", false))) pop->play();
    // The sign mirrors x for the reading direction, so Add and Done trade sides while Delete stays
    // in the middle.
    const float s = READING_SIGN_F;
    addTail(new MenuPanel(contextPlayersText(TXT_PLAYERS), true, 0.0f, 0.0f, 0.0f, 640.0f, 384.0f));
    addButton = new MenuItemButton(contextPlayersText(TXT_ADDPLAYER), L"", -170.0f * s, -128.0f, 0.0f);
    addButton->setWidth(160);
    addItem(addButton, false);
    deleteButton = new MenuItemButton(contextPlayersText(TXT_DELETEPLAYER), L"", 0.0f, -128.0f, 0.0f);
    deleteButton->setWidth(160);
    addItem(deleteButton, false);
    MenuItemCloseButton* done = new MenuItemCloseButton(contextPlayersText(TXT_DONE), L"", 170.0f * s, -128.0f, 0.0f);
    done->setWidth(160);
    addItem(done, false);
    addItem(new PlayerListTargets(), false);
}

ContextPlayers::~ContextPlayers() = default;

int32_t ContextPlayers::rowAt(const Vector& point, int32_t rows) {
    // The x range is half-open, from -150 up to but not including 150.
    if (point.x < -kRowHalfWidth || point.x >= kRowHalfWidth) return -1;
    for (int32_t i = 0; i < rows; ++i) {
        // Row i covers y from top - 30 (excluded) to top (included): y = 100 misses row 0 (120 to
        // 150) and falls in row 1 (90 to 120), so the result is 1.
        const float top = kRowTop - kRowHeight * static_cast<float>(i);
        if (point.y > top - kRowHeight && point.y <= top) return i;
    }
    return -1;
}

void ContextPlayers::tickContents(double total, double dt) {
    if (!theApplication) return;
    ProfileManager& profiles = theApplication->profileManager;
    // The answer of the confirmation this screen asked for, now that it is the top again.
    if (deleteAnswer == 0) profiles.deleteProfile(profiles.currentProfile);
    deleteAnswer = -1;

    const int32_t count = profiles.countProfiles();
    // Both states are set before the base tick handles the items; needing at least 2 profiles for
    // Delete keeps the last profile.
    addButton->bDisabled = count >= kMaxProfilesAdded ? 1 : 0;
    deleteButton->bDisabled = count < 2 ? 1 : 0;
    MenuScreen::tickContents(total, dt);

    ContextManager* stack = theApplication->contextManager;
    if (addButton->takeClicked()) {
        // The argument 1 lets Escape close the name entry without adding a profile.
        if (stack) stack->push(new ContextNameEntry(1));
    } else if (deleteButton->takeClicked() && stack) {
        DialogScreen* dialog = new DialogScreen();
        dialog->message = contextPlayersText(TXT_CONFIRM);
        dialog->firstLabel = contextPlayersText(TXT_YES);
        dialog->secondLabel = contextPlayersText(TXT_NO);
        dialog->pAnswer = &deleteAnswer;
        // Layout runs after the texts and the answer pointer are set.
        dialog->layout();
        stack->push(dialog);
    }
    const QelInput* in = theEngine->input;
    // While any button is held, the row under the pointer becomes current every frame; the count
    // is read again because a deletion may have changed it.
    if (in && in->isAnyButtonDown()) {
        const int32_t row = rowAt(mousePosition, profiles.countProfiles());
        if (row >= 0) profiles.setCurrentProfile(row);
    }
}

void ContextPlayers::renderContents() {
    MenuScreen::renderContents();
    if (!theApplication) return;
    const ProfileManager& profiles = theApplication->profileManager;
    FontQuad* font = theApplication->fontSmallOutline;
    // For right-to-left reading, names are anchored at +150 with other flags instead of -150, and
    // the marker moves from -160 to 165.
    const bool leftToRight = READING_SIGN > 0;
    for (int32_t i = 0; i < profiles.countProfiles(); ++i) {
        const float y = PlayerListTargets::kFirstRowY - PlayerListTargets::kRowStep * static_cast<float>(i);
        const bool current = i == profiles.currentProfile;
        ListRowText::draw(font, profiles.getProfileName(i), current ? kCurrentColour : kOtherColour,
                          leftToRight ? -kRowHalfWidth : kRowHalfWidth, y, leftToRight ? 0x212 : 0x218, kContextPlayersMaxNameWidth);
        if (current) ListRowText::draw(font, kCurrentMarker, kCurrentColour, leftToRight ? -160.0f : 165.0f, y, 0x14, 0);
    }
}
