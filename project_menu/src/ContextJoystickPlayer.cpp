// ContextJoystickPlayer: the slot choice, the bindings in their fixed rows, the slot rule.
#include "ContextJoystickPlayer.h"

#include "Global.h"
#include "MenuItemChoice.h"
#include "MenuItemKeyBinding.h"
#include "Qel.h"
#include "QelInput.h"
#include "ScreenParts.h"
#include "TextIds.h"

// Any value other than 1 becomes 0, so player always indexes the two-entry per-player arrays
// safely.
ContextJoystickPlayer::ContextJoystickPlayer(int32_t player_) : player(player_ == 1 ? 1 : 0) {
    ScreenParts::useStarfield(this);
    ScreenParts::addTitle(this, ScreenParts::text(player == 0 ? TXT_CONTROLS1 : TXT_CONTROLS2));
    ScreenParts::addBackButton(this, TXT_BACK);
    for (int32_t i = 0; i < QelInput::MAX_JOYSTICKS; ++i)
        slotNames.push_back(theEngine->input ? theEngine->input->joystickNames[i] : formatString(L"(%d) --", i + 1));
    // Without an application, the screen holds only the title, the back button and the slot names.
    if (!theApplication) return;
    GameConfiguration& c = theApplication->configuration;
    const float s = static_cast<float>(rowSpacing);
    // The choice writes joystickIndex[player] over 0..MAX_JOYSTICKS-1. It takes its captions from
    // slotNames, a member that lives as long as the screen.
    addItem(new MenuItemChoice(ScreenParts::text(TXT_DEVICE_JOYSTICK), L"", &c.joystickIndex[player], 0, QelInput::MAX_JOYSTICKS - 1,
                               0.0f, 2 * s, 0.0f, &slotNames),
            false);
    // Satellite fire stands above fire, and the row below fire stays empty.
    struct Row { int32_t caption; int32_t* field; float y; };
    // Rows stand at s, 0, -2s and -3s, which leaves -s empty.
    const Row rows[] = {{TXT_CONTROLSALTFIRE, &c.joyAltFire[player], s},
                        {TXT_CONTROLSFIRE, &c.joyFire[player], 0.0f},
                        {TXT_CONTROLSMISSILE, &c.joyMissile[player], -2 * s},
                        {TXT_CONTROLSINGAMEMENU, &c.joyMenu[player], -3 * s}};
    for (const Row& r : rows) {
        MenuItemKeyBinding* binding = new MenuItemKeyBinding(ScreenParts::text(r.caption), L"", r.field, 0.0f, r.y, 0.0f);
        binding->setWidth(192);
        addItem(binding, false);
    }
}

ContextJoystickPlayer::~ContextJoystickPlayer() = default;

int32_t ContextJoystickPlayer::separatedSlot(int32_t mine, int32_t other) {
    // Only a collision moves the other slot, one step on with wrap-around: for example, mine 2 and
    // other 2 give 3, mine and other both MAX_JOYSTICKS - 1 give 0, and mine 1 with other 3 keeps
    // 3.
    return mine == other ? (mine + 1) % QelInput::MAX_JOYSTICKS : other;
}

void ContextJoystickPlayer::applyChoices() {
    if (!theApplication) return;
    int32_t* slots = theApplication->configuration.joystickIndex;
    // This player's choice stands; only the other player's slot is adjusted.
    slots[1 - player] = separatedSlot(slots[player], slots[1 - player]);
}
