// MenuItemCloseButton: the click, then the top screen asks to leave.
#include "MenuItemCloseButton.h"

#include "ContextManager.h"
#include "Global.h"

MenuItemCloseButton::~MenuItemCloseButton() = default;

void MenuItemCloseButton::mouseClick() {
    MenuItem::mouseClick();
    if (!theApplication || !theApplication->contextManager) return;
    if (Context* top = theApplication->contextManager->getTop()) top->bDone = 1;
}
