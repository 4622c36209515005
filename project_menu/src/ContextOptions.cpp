// ContextOptions: its buttons and the screens they open.
#include "ContextOptions.h"

#include "ContextControls.h"
#include "ContextGameplay.h"
#include "ContextGraphics.h"
#include "ContextHelp.h"
#include "ContextManager.h"
#include "ContextNetTest.h"
#include "ContextSound.h"
#include "Global.h"
#include "Logger.h"
#include "MenuItemButton.h"
#include "Qel.h"
#include "ScreenParts.h"
#include "TextIds.h"

ContextOptions::ContextOptions() {
    ScreenParts::useStarfield(this);
    ScreenParts::addTitle(this, ScreenParts::text(TXT_OPTIONS));
    ScreenParts::addBackButton(this, TXT_BACK);
    const float s = static_cast<float>(rowSpacing);
    // All menu buttons stand in one column at x = 0, from 2 rows above the centre down to 3 rows
    // below it.
    auto button = [&](int32_t id, float y) {
        MenuItemButton* b = new MenuItemButton(ScreenParts::text(id), L"", 0.0f, y, 0.0f);
        addItem(b, false);
        return b;
    };
    gameplayButton = button(TXT_GAMEPLAY, 2 * s);
    controlsButton = button(TXT_CONTROLS, s);
    graphicsButton = button(TXT_GRAPHICS, 0.0f);
    soundButton = button(TXT_SOUND, -s);
    networkButton = button(TXT_NETWORKWIZARD, -2 * s);
    // The language button exists only when singleLanguage is negative; otherwise it stays null and
    // tickContents checks for that.
    if (theEngine->singleLanguage < 0) languageButton = button(TXT_CHANGELANGUAGE, -3 * s);
    // Help sits at the bottom centre and is narrower than the column buttons.
    helpButton = new MenuItemButton(ScreenParts::text(TXT_HELP), L"", 0.0f, static_cast<float>(-edgeY), 0.0f);
    helpButton->setWidth(160);
    addItem(helpButton, false);
}

ContextOptions::~ContextOptions() = default;

void ContextOptions::activate(bool bFirst) {
    MenuScreen::activate(bFirst);
    if (bFirst) QEL_LOG(L"Options menu opened.");
}

void ContextOptions::tickContents(double total, double dt) {
    MenuScreen::tickContents(total, dt);
    ContextManager* stack = theApplication ? theApplication->contextManager : nullptr;
    if (!stack) return;
    // Each click pushes a new screen onto the stack, and this menu stays open beneath it.
    if (gameplayButton->takeClicked()) stack->push(new ContextGameplay());
    if (controlsButton->takeClicked()) stack->push(new ContextControls());
    if (graphicsButton->takeClicked()) stack->push(new ContextGraphics());
    if (soundButton->takeClicked()) stack->push(new ContextSound());
    if (networkButton->takeClicked()) stack->push(new ContextNetTest());
    if (languageButton && languageButton->takeClicked()) {
        // The next run's loader finds -1 and shows the flags before any menu.
        QEL_LOG(L"Restarting to choose the language again.");
        // Only the loader's default and the restart request are set here, and this screen stays
        // open.
        theEngine->defaultLanguage = -1;
        restartRequested = true;
    }
    if (helpButton->takeClicked()) stack->push(new ContextHelp());
}
