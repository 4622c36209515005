// ContextPresents: the opening titles over the star background, driven by their own clock: the
// maker's presentation line, the game's title with the copyright line beneath, the story, the wipe
// closing near the end; closes after 90 s or on a fire key or a press.
#pragma once

#include "Context.h"

class CreditsScroller;

class ContextPresents : public Context {
public:
    ContextPresents();
    ~ContextPresents() override;

    void activate(bool bFirst) override;
    void tickContents(double total, double dt) override;
    // The story that rises from 15 seconds on.
    static CreditsScroller* makeStoryScroller();

    // How long the title and the copyright line stand, from 6 seconds on.
    static constexpr double kTitleLife = 10.0;

private:
    void showTitle();
    // True in the one frame whose clock step crosses the time.
    static bool crosses(double total, double dt, double at) { return total >= at && total - dt < at; }
};
