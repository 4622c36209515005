// PlayerGreeting: the main menu's "Hello, <name>!" with a hint below it. A press on it opens the
// player profiles; while the current profile has no name it opens the name entry, again and again
// until a name is given, and keeps the settings' name-prompt flag up to date.
#pragma once

#include "SelectableRenderable.h"

class TextLabel;

class PlayerGreeting : public SelectableRenderable {
public:
    // The hover box: half its width, and its height below the greeting line.
    static constexpr float kHoverHalfWidth = 100.0f;
    static constexpr float kHoverHeight = 36.0f;

    PlayerGreeting();
    ~PlayerGreeting() override;

    void tick(double total, double dt) override;
    // Only the two labels are drawn.
    void render() override;
    void onInputModeChange() override;
    Vector getPointerTarget(int32_t index) override;
    // The hint for the input mode.
    void updateHint();

    TextLabel* greetingLabel = nullptr;   // child
    TextLabel* hintLabel = nullptr;       // child
};
