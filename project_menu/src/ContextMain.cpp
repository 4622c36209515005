// ContextMain: four buttons down the middle, the link and Quit in the bottom corners.
#include "ContextMain.h"

#include "ContextCredits.h"
#include "ContextHighScores.h"
#include "ContextManager.h"
#include "ContextOptions.h"
#include "ContextSnowLayer.h"
#include "ContextStarfieldLayer.h"
#include "ErrorManager.h"
#include "GameLogo.h"
#include "Folders.h"
#include "Global.h"
#include "KeyCodes.h"
#include "Language.h"
#include "MenuItemButton.h"
#include "MenuItemCloseButton.h"
#include "MenuItemLink.h"
#include "PlayerGreeting.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "TextIds.h"
#include "WebService.h"

namespace {
// Looks the text up in the engine's current language when the menu is built.
UString contextMainText(int32_t id) { return theEngine->language->getText(id); }
}  // namespace

ContextMain::ContextMain() {
    bDeleteOnClose = 1;
    bConfirmEscape = 1;
    // The shared starfield and snow layers are drawn behind and over this screen only when an
    // application exists.
    if (theApplication) {
        backgroundContext = theApplication->starfieldLayer;
        overlayContext = theApplication->snowLayer;
    }
    // The title at the top: three quarters of its size, 110 units below the top edge.
    GameLogo* logo = new GameLogo();
    // Half the screen height is the top edge, with 240 used when there are no graphics.
    const float top = theEngine->graphics ? theEngine->graphics->screenHeight / 2.0f : 240.0f;
    logo->position = Vector(0.0f, top - 110.0f, 0.0f);
    logo->setScaleXY(0.75f);
    logo->updateVisuals();
    addChild(logo);
    const float s = static_cast<float>(rowSpacing);
    // Pointers to the four members let one loop fill them. Button i stands at -(i + 1) rows: start
    // at -s, credits at -4s. Only start is added with true.
    MenuItemButton** slots[] = {&startButton, &highScoreButton, &optionsButton, &creditsButton};
    const UString captions[] = {contextMainText(TXT_STARTGAME), contextMainText(TXT_HIGHSCORES), contextMainText(TXT_OPTIONSDOTS), contextMainText(TXT_CREDITS)};
    for (int32_t i = 0; i < 4; ++i) {
        *slots[i] = new MenuItemButton(captions[i], L"", 0.0f, -s * static_cast<float>(i + 1), 0.0f);
        addItem(*slots[i], i == 0);
    }
    // The link sits in the bottom-right corner at edgeX - 80 and Quit in the bottom-left at 80 -
    // edgeX, both 160 wide.
    MenuItemLink* link = new MenuItemLink(contextMainText(TXT_WEBSITE), contextMainText(TXT_WEBSITEHINT), static_cast<float>(edgeX - 80),
                                          static_cast<float>(-edgeY), 0.0f);
    link->setWidth(160);
    link->url = getWebsiteUrl();
    addItem(link, false);
    MenuItemCloseButton* quit =
        new MenuItemCloseButton(contextMainText(TXT_QUIT), L"", static_cast<float>(80 - edgeX), static_cast<float>(-edgeY), 0.0f);
    quit->setWidth(160);
    addItem(quit, false);
    // The current player's name at the centre; it also asks for one while there is none.
    addItem(new PlayerGreeting(), false);
}

ContextMain::~ContextMain() = default;

// The address is the service's "/?src=" path followed by kProductId, "v" and kProductVersion.
UString ContextMain::getWebsiteUrl() { return WebService::url(L"/?src=") + kProductId + L"v" + kProductVersion; }

// Runs on the first activation and each time a sub-screen above closes, so user data is saved on
// every return to the menu.
void ContextMain::activate(bool bFirst) {
    MenuScreen::activate(bFirst);
    if (!theApplication) return;
    theApplication->saveUserData();
    // Called after saveUserData on each activation.
    theApplication->tellSaveFailure();
}

void ContextMain::deactivate(bool bClosing) { MenuScreen::deactivate(bClosing); }

void ContextMain::startGame() {}

void ContextMain::tickContents(double total, double dt) {
    MenuScreen::tickContents(total, dt);
    const QelInput* in = theEngine->input;
    // Needs exactly the Ctrl+Alt modifiers and X down now but not on the previous frame, so
    // holding the keys raises the error once.
    if (in && in->modifiers == MODIFIERS_CONTROL_ALT && in->keys[DIK_X] && !in->previousKeys[DIK_X])
        QEL_ERROR(L"Crash requested.");
    ContextManager* stack = theApplication ? theApplication->contextManager : nullptr;
    // Start needs no stack; the other three push only when one exists, though each button's click
    // is read first either way.
    if (startButton->takeClicked()) startGame();
    if (optionsButton->takeClicked() && stack) stack->push(new ContextOptions());
    if (highScoreButton->takeClicked() && stack) stack->push(new ContextHighScores());
    if (creditsButton->takeClicked() && stack) stack->push(new ContextCredits());
}
