// ContextFpsTest: the second page of the network wizard. Over a burst of explosions it averages
// the frame rate for three seconds; NEXT (to the network configuration) opens only at 20 or more.
#pragma once

#include <cstdint>

#include "MenuScreen.h"

class MenuItemButton;
class MessageConsole;
class ProgressBar;

class ContextFpsTest : public MenuScreen {
public:
    static constexpr double kMeasureSeconds = 3.0;
    static constexpr double kRequiredFps = 20.0;
    enum State : int32_t { STATE_MEASURING = 1, STATE_DONE = 2 };

    ContextFpsTest();
    ~ContextFpsTest() override;

    void tickContents(double total, double dt) override;

    MessageConsole* console = nullptr;      // child
    MenuItemButton* nextButton = nullptr;   // child
    ProgressBar* progressBar = nullptr;     // child
    float frameRateSum = 0.0f;
    int32_t frameCount = 0;
    int32_t state = STATE_MEASURING;
    double timeInState = 0.0;
};
