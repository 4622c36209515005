// A bare engine with SDL video and a real 800 x 480 window whose logical screen fills it, for the
// display tests that run under Xvfb: world (x, y) is window pixel (400 + x, 240 - y).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "QelGraphics.h"
#include "TestSupport.h"

namespace qeltest {

// True when the test runs with a display (the program-level scripts set QEL_TEST_DISPLAY).
bool haveDisplay();

class WindowedEngine {
public:
    // With startVideo false the caller adjusts the engine first and then calls open().
    explicit WindowedEngine(bool startVideo = true);
    ~WindowedEngine();
    WindowedEngine(const WindowedEngine&) = delete;
    WindowedEngine& operator=(const WindowedEngine&) = delete;

    QelGraphics* open();
    QelGraphics* g() const;
    std::string userFolder() const { return engine->home().userFolder(); }

    std::unique_ptr<BareEngine> engine;
};

// The pixel at (x, y) counted from the top-left corner, alpha forced to opaque.
uint32_t pixelAt(const GrabbedFrame& frame, int x, int yFromTop);

// Starts a cleared frame, draws, and reads the frame back; a failed read is a test failure.
std::unique_ptr<GrabbedFrame> drawAndGrab(QelGraphics* g, const std::function<void()>& draw);

}  // namespace qeltest

// Skips a display test unless a display is there; the message names the script that runs it.
#define REQUIRE_DISPLAY_FROM(script) \
    if (!::qeltest::haveDisplay()) GTEST_SKIP() << "needs an X display (" script ")"
