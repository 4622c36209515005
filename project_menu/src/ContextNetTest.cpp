// ContextNetTest: the desktop switch, the test post and its reply.
#include "ContextNetTest.h"

#include "ContextFpsTest.h"
#include "ContextHelp.h"
#include "ContextManager.h"
#include "FormPost.h"
#include "Global.h"
#include "Logger.h"
#include "MenuItemButton.h"
#include "MenuItemToggle.h"
#include "MessageConsole.h"
#include "NetConnection.h"
#include "NetTestReply.h"
#include "ScreenParts.h"
#include "TextIds.h"
#include "WebService.h"

ContextNetTest::ContextNetTest() : UploadScreen(TXT_NETWORKWIZARD, true) {
    helpButton = new MenuItemButton(ScreenParts::text(TXT_HELP), L"", 0.0f, static_cast<float>(-edgeY), 0.0f);
    helpButton->setWidth(160);
    addItem(helpButton, false);
    const GameConfiguration* c = theApplication ? &theApplication->configuration : nullptr;
    // The full-screen state at entry, restored by Next and by the destructor.
    savedFullScreen = c && c->bFullscreen;
    // A network that is not configured yet starts with the test set to run on the desktop.
    bRunTestOnDesktop = !(c && c->bNetworkConfigured);
    desktopToggle = new MenuItemToggle(ScreenParts::text(TXT_RUNTESTONDESKTOP), ScreenParts::text(TXT_RUNTESTONDESKTOPHINT),
                                       &bRunTestOnDesktop, static_cast<float>(edgeX - 80),
                                       static_cast<float>(rowSpacing - edgeY), 0.0f);
    addItem(desktopToggle, false);
    // In a window the toggle has nothing to switch, so it is hidden and disabled.
    if (!savedFullScreen) {
        desktopToggle->bHidden = true;
        desktopToggle->bDisabled = 1;
    }
    // A 0 in this list adds an empty line between the intro texts.
    for (int32_t id : {static_cast<int32_t>(TXT_NETTESTINTRO1), 0, static_cast<int32_t>(TXT_NETTESTINTRO2),
                       static_cast<int32_t>(TXT_NETTESTINTRO3), static_cast<int32_t>(TXT_NETTESTINTRO4)})
        console->addMessage(id ? ScreenParts::text(id) : UString());
}

// Whatever the wizard did to the window, leaving puts the full-screen setting back and applies it.
ContextNetTest::~ContextNetTest() {
    if (theApplication) {
        theApplication->configuration.bFullscreen = savedFullScreen ? 1 : 0;
        theApplication->applySettings(-1, -1);
    }
}

bool ContextNetTest::touchFirewallPort() {
    // The connection is a local object, so the port is held only for the length of this call.
    NetConnection connection(NetAddress(0, kFirewallPort));
    if (!connection.isOpen()) {
        QEL_LOG(L"UDP port %d cannot be bound (%s); the network test goes on without it.",
                static_cast<int>(kFirewallPort), connection.errorText.c_str());
        return false;
    }
    return true;
}

void ContextNetTest::tickContents(double total, double dt) {
    MenuScreen::tickContents(total, dt);
    if (!theApplication) return;
    GameConfiguration& c = theApplication->configuration;
    // A post exists once the test has started; both failure and success enable Next again, which
    // was disabled while the post ran.
    if (formPost) {
        const int state = formPost->pollFormPost();
        if (state == FormPost::STATE_FAILED) {
            console->addMessage(formPost->message);
            console->addMessage(ScreenParts::text(TXT_CHECKCONNECTION));
            console->addMessage(ScreenParts::text(TXT_NETTESTFAIL1));
            nextButton->bDisabled = 0;
        } else if (state == FormPost::STATE_DONE) {
            console->addMessage(ScreenParts::text(TXT_NETTESTSUCCESS));
            const NetTestReply reply = NetTestReply::read(formPost->reply);
            // The address was cleared when the test started, so a reply without a master server
            // leaves it empty.
            if (reply.bHasMasterServer) c.masterServer = reply.masterServer;
            for (const UString& line : reply.consoleLines) console->addMessage(line);
            console->addMessage(ScreenParts::text(TXT_DONEDOT));
            nextButton->bDisabled = 0;
        }
    }
    ContextManager* stack = theApplication->contextManager;
    // Next has three steps: in full screen with the desktop toggle on, the first press only
    // switches to a window; a press with no post yet starts the test; a press after the post has
    // ended goes on to the frame-rate test.
    if (nextButton->takeClicked()) {
        if (formPost) {
            bDone = 1;
            c.bFullscreen = savedFullScreen ? 1 : 0;
            theApplication->applySettings(-1, -1);
            if (stack) stack->push(new ContextFpsTest());
        } else {
            desktopToggle->bHidden = true;
            desktopToggle->bDisabled = 1;
            c.masterServer = NetAddress();
            // After the switch the toggle is hidden and the game is no longer full screen, so the
            // next press takes the other branch and starts the post.
            if (bRunTestOnDesktop && c.bFullscreen) {
                c.bFullscreen = 0;
                theApplication->applySettings(-1, -1);
            } else {
                nextButton->bDisabled = 1;
                console->addMessage(ScreenParts::text(TXT_STARTINGDOTS));
                // The result is not used; a port that cannot be bound is logged inside and the
                // test goes on.
                touchFirewallPort();
                formPost = new FormPost(WebService::host(), L"/kr7/nettest.php");
                formPost->addStandardFields();
                formPost->startFormPost();
            }
        }
    }
    // Help can be opened at any step of the test.
    if (helpButton->takeClicked() && stack) stack->push(new ContextHelp());
}
