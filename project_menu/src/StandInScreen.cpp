// StandInScreen: title, Back, and the log line that says which stand-in opened.
#include "StandInScreen.h"

#include "Global.h"
#include "Logger.h"
#include "MenuItemCloseButton.h"
#include "TextLabel.h"

StandInScreen::StandInScreen(const UString& screenName) : name(screenName) {
    bDeleteOnClose = 1;
    // Without an application or its large font the screen gets no title, only the button.
    if (theApplication && theApplication->fontLarge)
        addTail(new TextLabel(name, theApplication->fontLarge, 0xffffffffu, 0.0f, static_cast<float>(edgeY), 0.0f));
    // This uses the same place and width as ScreenParts::addBackButton, but with a fixed "<"
    // caption instead of a language text.
    MenuItemCloseButton* back = new MenuItemCloseButton(L"<", L"", static_cast<float>(80 - edgeX),
                                                        static_cast<float>(-edgeY), 0.0f);
    back->setWidth(160);
    addItem(back, true);
}

StandInScreen::~StandInScreen() = default;

void StandInScreen::activate(bool bFirst) {
    MenuScreen::activate(bFirst);
    // The message is logged on the first activation only; later ones just run
    // MenuScreen::activate.
    if (bFirst) QEL_LOG(L"stand-in: %s opened; Escape or Back closes it.", name.c_str());
}
