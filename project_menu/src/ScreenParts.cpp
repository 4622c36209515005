// ScreenParts: title, BACK and backdrop.
#include "ScreenParts.h"

#include "ContextStarfieldLayer.h"
#include "Global.h"
#include "Language.h"
#include "MenuItemCloseButton.h"
#include "MenuScreen.h"
#include "Qel.h"
#include "TextLabel.h"

namespace ScreenParts {

// While theEngine has no language, every identifier yields an empty UString, so captions come out
// blank instead of dereferencing a null language.
UString text(int32_t id) { return theEngine->language ? theEngine->language->getText(id) : UString(); }

void useStarfield(MenuScreen* screen) {
    screen->bDeleteOnClose = 1;
    if (theApplication) screen->backgroundContext = theApplication->starfieldLayer;
}

TextLabel* addTitle(MenuScreen* screen, const UString& title) {
    // Without an application the label is built with a null font; edgeY is the screen's top row,
    // so the label's y sits at that height.
    TextLabel* label = new TextLabel(title, theApplication ? theApplication->fontLarge : nullptr, 0xffffffffu, 0.0f,
                                     static_cast<float>(screen->edgeY), 0.0f);
    // The flag is cleared before the screen takes the label with addTail, so it is already off
    // once the label is in the screen's list.
    label->bAutoDelete = false;
    screen->addTail(label);
    return label;
}

MenuItemCloseButton* addBackButton(MenuScreen* screen, int32_t captionId) {
    // The position comes from the screen's edges: edgeX 400 gives x = -320 and edgeY 240 gives y =
    // -240, the bottom row mirroring the title's top row.
    MenuItemCloseButton* back = new MenuItemCloseButton(text(captionId), L"", static_cast<float>(80 - screen->edgeX),
                                                        static_cast<float>(-screen->edgeY), 0.0f);
    back->setWidth(160);
    screen->addItem(back, false);
    return back;
}

}  // namespace ScreenParts
