// ContextControls: the three device buttons.
#include "ContextControls.h"

#include "ContextJoystick.h"
#include "ContextKeyboard.h"
#include "ContextManager.h"
#include "ContextMouse.h"
#include "Global.h"
#include "MenuItemButton.h"
#include "ScreenParts.h"
#include "TextIds.h"

ContextControls::ContextControls() {
    ScreenParts::useStarfield(this);
    ScreenParts::addTitle(this, ScreenParts::text(TXT_CONTROLS));
    ScreenParts::addBackButton(this, TXT_BACK);
    const float s = static_cast<float>(rowSpacing);
    // The three buttons stand one row apart, at 2s, s and 0; the joystick caption comes from
    // ContextJoystick::title() and not from the text table.
    keyboardButton = new MenuItemButton(ScreenParts::text(TXT_DEVICE_KEYBOARD), L"", 0.0f, 2 * s, 0.0f);
    addItem(keyboardButton, false);
    mouseButton = new MenuItemButton(ScreenParts::text(TXT_DEVICE_MOUSE), L"", 0.0f, s, 0.0f);
    addItem(mouseButton, false);
    joystickButton = new MenuItemButton(ContextJoystick::title(), L"", 0.0f, 0.0f, 0.0f);
    addItem(joystickButton, false);
}

ContextControls::~ContextControls() = default;

void ContextControls::tickContents(double total, double dt) {
    MenuScreen::tickContents(total, dt);
    // With no application or context manager the method returns before any takeClicked call.
    ContextManager* stack = theApplication ? theApplication->contextManager : nullptr;
    if (!stack) return;
    // Each button is checked on its own, so clicks on two buttons in one tick push two screens,
    // and the later push ends on top.
    if (keyboardButton->takeClicked()) stack->push(new ContextKeyboard());
    if (mouseButton->takeClicked()) stack->push(new ContextMouse());
    if (joystickButton->takeClicked()) stack->push(new ContextJoystick());
}
