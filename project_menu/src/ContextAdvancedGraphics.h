// ContextAdvancedGraphics: video mode, frame-rate cap and the presentation switches. They reach
// the graphics device when the screen closes; letterboxing can be switched only in full screen.
#pragma once

#include <cstdint>
#include <vector>

#include "MenuScreen.h"
#include "TextUtils.h"

class MenuItemToggle;

class ContextAdvancedGraphics : public MenuScreen {
public:
    ContextAdvancedGraphics();
    ~ContextAdvancedGraphics() override;

    void tickContents(double total, double dt) override;
    void deactivate(bool bClosing) override;

    std::vector<UString> modeTexts;   // the live modes of the device's list, in order
    int32_t chosenMode = 0;
    MenuItemToggle* letterboxToggle = nullptr;   // child
};
