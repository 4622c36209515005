// MenuItemApplyToggle: after the flip the settings reach the engine; no sound, no click flag.
#include "MenuItemApplyToggle.h"

#include "Global.h"

MenuItemApplyToggle::~MenuItemApplyToggle() = default;

void MenuItemApplyToggle::mouseClick() {
    if (theApplication) theApplication->applySettings(-1, -1);
}
