// ScreenParts: the pieces every settings screen repeats: the language text of an identifier, the
// large title at the top row, the BACK button in the bottom start corner, and the starfield
// backdrop with delete-on-close.
#pragma once

#include <cstdint>

#include "TextUtils.h"

class MenuItemCloseButton;
class MenuScreen;
class TextLabel;

namespace ScreenParts {
UString text(int32_t id);
// Delete-on-close and the application's starfield layer behind the screen.
void useStarfield(MenuScreen* screen);
// A large white label centred at (0, top row).
TextLabel* addTitle(MenuScreen* screen, const UString& title);
// A close button 160 wide at (80 - right column, -top row).
MenuItemCloseButton* addBackButton(MenuScreen* screen, int32_t captionId);
}  // namespace ScreenParts
