// DialogScreen: the message box: an optional title, a message wrapped to three quarters of the
// screen width and up to two buttons on a panel centred over the screen that asked, which stays
// visible beneath it. The chosen button goes into an int the asker owns (-1 none yet, 0 first,
// 1 second); the dialog then closes and the stack deletes it.
#pragma once

#include "MenuScreen.h"
#include "TextUtils.h"

class MenuItemButton;

class DialogScreen : public MenuScreen {
public:
    DialogScreen();
    ~DialogScreen() override;

    void activate(bool bFirst) override;
    void tickContents(double total, double dt) override;
    void renderContents() override;

    // Builds panel, texts and buttons from the fields; once, after they are set, before the push.
    void layout();

    Vector position;
    UString title;
    UString message;
    UString firstLabel;            // empty: no first button
    UString secondLabel;           // empty: no second button
    int32_t* pAnswer = nullptr;    // not owned
    MenuItemButton* firstButton = nullptr;
    MenuItemButton* secondButton = nullptr;
};
