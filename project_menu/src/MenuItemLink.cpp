// MenuItemLink: the click, the pending address and the stack's quit flag.
#include "MenuItemLink.h"

#include "ContextManager.h"
#include "Global.h"

MenuItemLink::~MenuItemLink() = default;

void MenuItemLink::mouseClick() {
    MenuItem::mouseClick();
    if (!theApplication) return;
    theApplication->pendingUrl = url;
    if (theApplication->contextManager) theApplication->contextManager->bQuit = true;
}
