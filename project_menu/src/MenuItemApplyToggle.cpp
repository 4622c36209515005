// MenuItemApplyToggle: the flip, then the settings reach the engine.
#include "MenuItemApplyToggle.h"

#include "Global.h"

MenuItemApplyToggle::~MenuItemApplyToggle() = default;

void MenuItemApplyToggle::mouseClick() {
    MenuItemToggle::mouseClick();
    if (theApplication) theApplication->applySettings();
}
