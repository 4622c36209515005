// ContextFpsTest: the load, the samples and the verdict.
#include "ContextFpsTest.h"

#include "ContextManager.h"
#include "ContextNetConfig.h"
#include "ExplosionBurst.h"
#include "Global.h"
#include "MenuItemButton.h"
#include "MessageConsole.h"
#include "ProgressBar.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "ResourceManager.h"
#include "ScreenParts.h"
#include "TextIds.h"
#include "Texture.h"

ContextFpsTest::ContextFpsTest() {
    ScreenParts::useStarfield(this);
    ScreenParts::addTitle(this, ScreenParts::text(TXT_FPSTESTTITLE));
    console = new MessageConsole();
    // Moves the console down by half its full height: 10 lines of 20 units put it at -100.
    console->position = Vector(0.0f, -0.5f * static_cast<float>(console->maxLines) * console->lineStep, 0.0f);
    addTail(console);
    console->addMessage(ScreenParts::text(TXT_FPSTESTINTRO1));
    console->addMessage(ScreenParts::text(TXT_FPSTESTINTRO2));
    ScreenParts::addBackButton(this, TXT_CANCEL);
    nextButton = new MenuItemButton(ScreenParts::text(TXT_NEXT), L"", static_cast<float>(edgeX - 80),
                                    static_cast<float>(-edgeY), 0.0f);
    nextButton->setWidth(160);
    // Enabled only when the measured average passes.
    nextButton->bDisabled = 1;
    addItem(nextButton, false);
    // The progress bar appears only when its texture is found. It sits a quarter of the screen
    // height below the centre, at -150 on a 600-line screen.
    if (Texture* bar = static_cast<Texture*>(theEngine->resourceManager->find(L"percentageBar", false))) {
        const int32_t h = theEngine->graphics ? theEngine->graphics->screenHeight : QelInput::getScreenHeight();
        progressBar = new ProgressBar(bar, 0, 1, false);
        progressBar->position = Vector(0.0f, static_cast<float>(-(h / 4)), 0.0f);
        progressBar->updateVisuals();
        addTail(progressBar);
    }
    // The load being measured, drawn beneath everything else.
    if (theEngine->resourceManager->find(L"explosion", false))
        addHead(new ExplosionBurst(50, 0xffffffffu, 0.0f, 0.0f, 0.0f, 50.0f, 500.0f, 0.0f, 6.2831853f, 0.333, 0.5,
                                   4.0f, 10.0f));
}

ContextFpsTest::~ContextFpsTest() = default;

void ContextFpsTest::tickContents(double total, double dt) {
    MenuScreen::tickContents(total, dt);
    if (state == STATE_MEASURING) {
        // Time and samples are added only while measuring.
        timeInState += dt;
        // The engine's frame rate is summed once per frame, so the average is taken over frames
        // and not over time.
        frameRateSum += static_cast<float>(theEngine->fps);
        ++frameCount;
        // The fraction is 1 - t/3: 1 at t = 0, 0.5 at 1.5 s and 0 at 3 s, so the bar empties while
        // the test runs.
        if (progressBar) progressBar->setFraction(static_cast<float>((timeInState - kMeasureSeconds) / -kMeasureSeconds));
        if (timeInState > kMeasureSeconds) {
            // Zero frames give an average of 0, not a division by zero.
            const double average = frameCount < 1 ? 0.0 : static_cast<double>(frameRateSum / static_cast<float>(frameCount));
            console->addMessage(formatString(ScreenParts::text(TXT_FPSTESTRESULT).c_str(), average));
            // An average of 19.9 fails, and exactly 20 passes.
            if (average >= kRequiredFps) {
                console->addMessage(ScreenParts::text(TXT_SUCCESS));
                nextButton->bDisabled = 0;
            } else {
                console->addMessage(ScreenParts::text(TXT_FPSTESTFAIL1));
                console->addMessage(formatString(ScreenParts::text(TXT_FPSTESTFAIL2).c_str(), kRequiredFps));
                console->addMessage(ScreenParts::text(TXT_FAILED));
            }
            // STATE_DONE stops the sampling, so the verdict is written only once.
            state = STATE_DONE;
            if (progressBar) progressBar->bHidden = true;
        }
    }
    if (nextButton->takeClicked()) {
        bDone = 1;
        // The network configuration screen is pushed after bDone is set on this one.
        if (theApplication && theApplication->contextManager) theApplication->contextManager->push(new ContextNetConfig());
    }
}
