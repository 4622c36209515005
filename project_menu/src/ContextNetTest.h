// ContextNetTest: the first page of the network wizard. It can first put the game into a window
// (so that a firewall's question can be answered), then posts a test request to the web service,
// shows the outcome and stores the master-server address the reply names. NEXT leads to the
// frame-rate test; leaving restores the full-screen setting the wizard began with.
#pragma once

#include "UploadScreen.h"

class MenuItemButton;
class MenuItemToggle;

class ContextNetTest : public UploadScreen {
public:
    static constexpr uint16_t kFirewallPort = 23016;

    ContextNetTest();
    ~ContextNetTest() override;

    void tickContents(double total, double dt) override;

    // Opens and closes UDP port 23016 so that a firewall asks now; a port that cannot be bound
    // is logged and the test goes on. True when it could be bound.
    static bool touchFirewallPort();

    MenuItemButton* helpButton = nullptr;     // child
    MenuItemToggle* desktopToggle = nullptr;  // child
    bool savedFullScreen = false;
    bool bRunTestOnDesktop = false;
};
