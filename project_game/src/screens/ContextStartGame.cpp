// ContextStartGame: the rows of game types, and where NEXT leads.
#include "ContextStartGame.h"

#include "ContextHelp.h"
#include "ContextManager.h"
#include "ContextNetGameSettings.h"
#include "ContextNetManager.h"
#include "ContextNetTest.h"
#include "ContextStarfieldLayer.h"
#include "ContextVaza.h"
#include "ErrorManager.h"
#include "GameText.h"
#include "Global.h"
#include "Logger.h"
#include "MenuItemCloseButton.h"
#include "MenuItemValueButton.h"
#include "Qel.h"
#include "TextLabel.h"

namespace {

// A choice's caption and description text ids. kRows is indexed by choice, in the same order as
// the types in choiceToGame.
struct Row {
    int32_t caption;
    int32_t description;
};
const Row kRows[ContextStartGame::NUMCHOICES] = {
    {TXT_LOCALGAME, TXT_LOCALGAMETEXT},
    {TXT_DOUBLEGAME, TXT_DOUBLEGAMETEXT},
    {TXT_LANGAME, TXT_LANGAMETEXT},
    {TXT_INTERNETPRIVATEGAME, TXT_INTERNETPRIVATEGAMETEXT},
    {TXT_INTERNETGAME, TXT_INTERNETGAMETEXT},
    {TXT_PLAYBACKGAME, TXT_PLAYBACKGAMETEXT},
};

}  // namespace

ContextStartGame::ContextStartGame() {
    bDeleteOnClose = 1;
    if (theApplication) backgroundContext = static_cast<Context*>(theApplication->starfieldLayer);
    FontQuad* large = theApplication ? theApplication->fontLarge : nullptr;
    FontQuad* small = theApplication ? theApplication->fontSmall : nullptr;
    TextLabel* title = new TextLabel(GameText::get(TXT_STARTGAME), large, 0xffffffffu, 0.0f, static_cast<float>(edgeY), 0.0f);
    title->bAutoDelete = false;
    addTail(title);

    // The playback row exists only outside release mode.
    const int32_t rows = theEngine->bReleaseMode ? NUMCHOICES - 1 : NUMCHOICES;
    const float x = static_cast<float>(60 - edgeX);
    for (int32_t i = 0; i < rows; ++i) {
        // Rows step down 50 units from 70 below the top edge: row 0 is at edgeY-70 and row 2 at
        // edgeY-170.
        const float y = static_cast<float>(edgeY - 70 - 50 * i);
        // Each value button gets the address of choice and its own row index, so choice holds a
        // row number from 0 to NUMCHOICES-1.
        choiceButtons[i] = new MenuItemValueButton(GameText::get(kRows[i].caption), L"", &choice, i, x, y, 0.0f);
        addItem(choiceButtons[i], false);
        // Labels do not mirror themselves: the note follows its button to the other side.
        TextLabel* note = new TextLabel(GameText::get(kRows[i].description), small, kDescriptionColour,
                                        READING_SIGN_F * (x + 40.0f), y - 22.0f, 0.0f);
        // The labels are added with addTail as plain decorations, not as menu items. Only the
        // buttons take input.
        note->bAutoDelete = false;
        note->bShadow = false;
        note->flags = ALIGN_START_VCENTER;
        addTail(note);
    }

    // CANCEL sits at the bottom left, HELP at the bottom centre and NEXT at the bottom right, all
    // 160 wide.
    MenuItemCloseButton* cancel = new MenuItemCloseButton(GameText::get(TXT_CANCEL), L"", static_cast<float>(80 - edgeX),
                                                          static_cast<float>(-edgeY), 0.0f);
    cancel->setWidth(160);
    addItem(cancel, false);
    helpButton = new MenuItemButton(GameText::get(TXT_HELP), L"", 0.0f, static_cast<float>(-edgeY), 0.0f);
    helpButton->setWidth(160);
    addItem(helpButton, false);
    nextButton = new MenuItemButton(GameText::get(TXT_NEXT), L"", static_cast<float>(edgeX - 80),
                                    static_cast<float>(-edgeY), 0.0f);
    nextButton->setWidth(160);
    addItem(nextButton, true);
}

ContextStartGame::~ContextStartGame() = default;

void ContextStartGame::choiceToGame(int32_t c, int32_t& gametype, bool& bFriendsGame) {
    // Choices 3 and 4 both give game type 3; only bFriendsGame tells them apart, and it is true
    // for choice 3 alone. For example, choice 5 (playback) gives type 4 with the flag false.
    static const int32_t kTypes[NUMCHOICES] = {0, 1, 2, 3, 3, 4};
    if (c < 0 || c >= NUMCHOICES) ErrorManager::error(L"Should not be here.");
    gametype = kTypes[c];
    bFriendsGame = c == 3;
}

void ContextStartGame::activate(bool bFirst) {
    MenuScreen::activate(bFirst);
    if (bFirst) QEL_LOG(L"Choose the kind of game.");
}

void ContextStartGame::tickContents(double total, double dt) {
    MenuScreen::tickContents(total, dt);
    // A choice that release mode does not offer cannot stay chosen.
    if (theEngine->bReleaseMode && choice == NUMCHOICES - 1) choice = 0;
    // The choice is mapped on every tick, so the type and flag are ready for the log line and for
    // the branch below.
    int32_t gametype = 0;
    bool bFriendsGame = false;
    choiceToGame(choice, gametype, bFriendsGame);
    ContextManager* stack = theApplication ? theApplication->contextManager : nullptr;
    // takeClicked is evaluated before the stack check, so a click is consumed even when there is
    // no context manager to push onto.
    if (nextButton->takeClicked() && stack) {
        QEL_LOG(L"Starting net manager for gametype %d, bFriendsGame=%d", gametype, bFriendsGame ? 1 : 0);
        // The wizard check comes first. A local network or internet choice opens the network test,
        // not its game, until the configuration is marked as set.
        if (needsNetworkWizard(choice) && !theApplication->configuration.bNetworkConfigured) {
            stack->push(new ContextNetTest());
        } else if (gametype == 0) {
            stack->push(new ContextVaza());
        } else if (gametype == 4) {
            // Playback skips the settings screen and starts the manager directly with both flags
            // false. Types 1 to 3 go through the settings, which receive the friends flag.
            stack->push(new ContextNetManager(4, false, false));
        } else {
            stack->push(new ContextNetGameSettings(gametype, bFriendsGame));
        }
    }
    // Help is checked independently of NEXT, so both could push a screen in the same tick.
    if (helpButton->takeClicked() && stack) stack->push(new ContextHelp());
}
