// ContextOverlay: the base of the screens that the game root shows over a running game (the pause
// menu, the chapter cutscenes). It asks the root to close it when Escape or a joystick's in-game
// menu button goes down, or when it is done, but only in a frame with a network tick and never
// within its first tenth of a second: a request that early is dropped, not delayed.
#pragma once

#include <cstdint>

#include "MenuScreen.h"

class ContextOverlay : public MenuScreen {
    QEL_DECLARE_CLASS()
public:
    ContextOverlay();
    ~ContextOverlay() override;

    void tickContents(double total, double dt) override;

    // True when one of the close keys went down in this frame (down now, up in the last).
    static bool closeKeyPressed();

    double closeGuardTime = 0.1;
    bool closeRequested = false;
    // Close requests sent to the root (for the log and the tests).
    int32_t closeCalls = 0;
};
