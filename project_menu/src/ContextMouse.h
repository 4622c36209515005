// ContextMouse: which mouse button fires, fires the satellites and launches a missile; the
// three always use three different buttons.
#pragma once

#include "MenuScreen.h"

class ContextMouse : public MenuScreen {
public:
    ContextMouse();
    ~ContextMouse() override;
};
