// ContextCredits: the version line and the credits rising over the starfield; a fire key, a
// click, Escape or 291 seconds close it.
#pragma once

#include "MenuScreen.h"

class CreditsScroller;

class ContextCredits : public MenuScreen {
public:
    ContextCredits();
    ~ContextCredits() override;

    void activate(bool bFirst) override;

    CreditsScroller* scroller = nullptr;   // child
};
