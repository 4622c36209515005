// ContextJoystick: the slider and the two player buttons.
#include "ContextJoystick.h"

#include "ContextJoystickPlayer1.h"
#include "ContextJoystickPlayer2.h"
#include "ContextManager.h"
#include "Global.h"
#include "MenuItemButton.h"
#include "MenuItemSlider.h"
#include "ScreenParts.h"
#include "TextIds.h"

UString ContextJoystick::title() { return ScreenParts::text(TXT_DEVICE_JOYSTICK) + L" / " + ScreenParts::text(TXT_DEVICE_GAMEPAD); }

ContextJoystick::ContextJoystick() {
    ScreenParts::useStarfield(this);
    ScreenParts::addTitle(this, title());
    ScreenParts::addBackButton(this, TXT_BACK);
    const float s = static_cast<float>(rowSpacing);
    // The slider writes configuration.joystickDeadZone directly over 0..24, two rows above the
    // centre. Without an application the slider is left out, but both player buttons are still
    // made.
    if (theApplication)
        addItem(new MenuItemSlider(ScreenParts::text(TXT_JOYSTICKDEADZONE), L"", &theApplication->configuration.joystickDeadZone, 0,
                                   24, 0.0f, 2 * s, 0.0f),
                false);
    player1Button = new MenuItemButton(ScreenParts::text(TXT_CONTROLS1), L"", 0.0f, 0.0f, 0.0f);
    addItem(player1Button, false);
    // Player 1 sits at the centre and player 2 one row below it.
    player2Button = new MenuItemButton(ScreenParts::text(TXT_CONTROLS2), L"", 0.0f, -s, 0.0f);
    addItem(player2Button, false);
}

ContextJoystick::~ContextJoystick() = default;

void ContextJoystick::tickContents(double total, double dt) {
    MenuScreen::tickContents(total, dt);
    ContextManager* stack = theApplication ? theApplication->contextManager : nullptr;
    // Without a stack, the buttons' clicks are not read this tick.
    if (!stack) return;
    if (player1Button->takeClicked()) stack->push(new ContextJoystickPlayer1());
    if (player2Button->takeClicked()) stack->push(new ContextJoystickPlayer2());
}

void ContextJoystick::applyChoices() {
    // Passes -1 for both arguments of applySettings; it runs when the page applies its choices,
    // including when the stack is torn down.
    if (theApplication) theApplication->applySettings(-1, -1);
}
