// ContextNetGameSettings: the items by game type, NEXT's rules and the port.
#include "ContextNetGameSettings.h"

#include <algorithm>
#include <cwctype>

#include "ContextManager.h"
#include "ContextNetManager.h"
#include "ContextNetTest.h"
#include "ContextStarfieldLayer.h"
#include "ContextUnlockables.h"
#include "DialogScreen.h"
#include "ExpandingPanel.h"
#include "GameText.h"
#include "Global.h"
#include "MenuItemChoice.h"
#include "MenuItemCloseButton.h"
#include "MenuItemConfigText.h"
#include "MenuItemTextInput.h"
#include "MenuItemToggle.h"
#include "NetRole.h"
#include "Qel.h"
#include "TextLabel.h"

// Collects the settings of a network game before handing over to ContextNetManager. The
// constructor copies the configured port into text, caps the profile's difficulty at
// maxDifficulty, and adds the difficulty choice and unlockables button for every game type. For
// internet games it also adds either the keyword field (friends games) or the range choice plus an
// expanding panel holding the do-not-match toggle and the port field, and in both cases the wizard
// button. Each tick keeps NEXT disabled in a friends game with an empty keyword, runs the base
// tick, and then opens the unlockables or wizard screen. On NEXT it either shows a dialog when the
// master server address is unusable, or marks the screen done and pushes ContextNetManager with
// the current bDoNotMatch. The port text is parsed back into config.serverPort on every tick,
// whatever the game type.
ContextNetGameSettings::ContextNetGameSettings(int32_t gametype_, bool bFriendsGame_)
    : gametype(gametype_), bFriendsGame(bFriendsGame_) {
    bDeleteOnClose = 1;
    GameConfiguration& config = theApplication->configuration;
    backgroundContext = static_cast<Context*>(theApplication->starfieldLayer);
    // The port is held as text so the text input can edit it; tickContents turns it back into a
    // number.
    portText = formatString(L"%d", config.serverPort);

    TextLabel* title = new TextLabel(GameText::get(TXT_NETOPTIONSTITLE), theApplication->fontLarge, 0xffffffffu, 0.0f,
                                     static_cast<float>(edgeY), 0.0f);
    title->bAutoDelete = false;
    addTail(title);

    // A stored third difficulty that the profile has not unlocked comes down to the second.
    ProfileData& profile = theApplication->profileManager.getCurrentProfile();
    const int32_t highest = maxDifficulty();
    // Keeping profile.difficulty inside 0..highest stops the choice below from starting on a value
    // it cannot show.
    if (profile.difficulty > highest) profile.difficulty = highest;
    float y = static_cast<float>(edgeY - 100);
    // For gametype 1 the difficulty choice carries an empty hint.
    const UString hint = gametype == 1 ? UString() : UString(GameText::get(TXT_NETOPTIONSDIFFICULTYHINT));
    // The choice points straight at profile.difficulty, so changing it writes into the current
    // profile.
    addItem(new MenuItemChoice(GameText::get(TXT_NETOPTIONSDIFFICULTY), hint, &profile.difficulty, 0, highest, 100.0f, y,
                               0.0f, TXT_ENUMDIFFICULTY0),
            false);
    y -= static_cast<float>(rowSpacing);
    unlockablesButton = new MenuItemButton(GameText::get(TXT_UNLOCKABLESDOTS), L"", 100.0f, y, 0.0f);
    addItem(unlockablesButton, false);

    if (gametype == NetRole::GAME_INTERNET) {
        y -= static_cast<float>(rowSpacing);
        if (bFriendsGame) {
            addItem(new MenuItemConfigText(GameText::get(TXT_NETOPTIONSKEYWORD), GameText::get(TXT_NETOPTIONSKEYWORDHINT),
                                           config.gameKeyword, 15, 100.0f, y, 0.0f),
                    false);
        } else {
            // The range choice writes config.searchRange directly, from 0 to 2, labelled by
            // consecutive texts starting at TXT_ENUMNETRANGE0.
            addItem(new MenuItemChoice(GameText::get(TXT_NETOPTIONSRANGE), GameText::get(TXT_NETOPTIONSRANGEHINT),
                                       &config.searchRange, 0, 2, 100.0f, y, 0.0f, TXT_ENUMNETRANGE0),
                    false);
            // Unfolded (the keys unfold it at once), the panel fills the room between the range
            // and the bottom row.
            y -= 88.0f;
            ExpandingPanel* advanced =
                new ExpandingPanel(GameText::get(TXT_ADVANCEDOPTIONS), true, 100.0f, y - 12.0f, 0.0f, 400.0f, 144.0f);
            addTail(advanced);
            MenuItemToggle* noMatch = new MenuItemToggle(GameText::get(TXT_NETOPTIONSDONOTMATCH),
                                                         GameText::get(TXT_NETOPTIONSDONOTMATCHHINT), &bDoNotMatch,
                                                         -50.0f, y - 5.0f, 0.0f);
            addItem(noMatch, false);
            // The toggle is added to the menu and to the panel as well, so it remains a selectable
            // item while the panel also manages it.
            advanced->addMember(noMatch);
            MenuItemTextInput* port = new MenuItemTextInput(GameText::get(TXT_NETOPTIONSFORCEPORT),
                                                            GameText::get(TXT_NETOPTIONSFORCEPORTHINT), &portText, 5,
                                                            100.0f, y - 55.0f, 0.0f);
            // Only digits can be typed, but the text can still name a number above 65535, which
            // parsePort clamps.
            port->allowedCharacters = L"0123456789";
            port->setWidth(96);
            addItem(port, false);
            advanced->addMember(port);
        }
        // Between BACK and NEXT: below the unfolded panel there is no room for another row.
        wizardButton = new MenuItemButton(GameText::get(TXT_NETWORKWIZARDDOTS), L"", 0.0f, static_cast<float>(-edgeY), 0.0f);
        addItem(wizardButton, false);
    }

    MenuItemCloseButton* back = new MenuItemCloseButton(GameText::get(TXT_BACK), L"", static_cast<float>(80 - edgeX),
                                                        static_cast<float>(-edgeY), 0.0f);
    back->setWidth(160);
    addItem(back, false);
    nextButton = new MenuItemButton(GameText::get(TXT_NEXT), L"", static_cast<float>(edgeX - 80),
                                    static_cast<float>(-edgeY), 0.0f);
    nextButton->setWidth(160);
    addItem(nextButton, true);
}

ContextNetGameSettings::~ContextNetGameSettings() = default;

int32_t ContextNetGameSettings::maxDifficulty() {
    // Without an application there is no profile to ask, so only difficulties 0 and 1 are offered.
    if (!theApplication) return 1;
    // The first unlock flag is what opens difficulty 2.
    return theApplication->profileManager.getCurrentProfile().unlocked[0] ? 2 : 1;
}

int32_t ContextNetGameSettings::parsePort(const UString& text) {
    int64_t value = 0;
    for (wchar_t c : text) {
        // Parsing stops at the first non-digit: "80a9" gives 80, while "" and "-5" give 0.
        if (c < L'0' || c > L'9') break;
        // Clamping at every step keeps value from growing: "70000" goes 7, 70, 700, 7000, then
        // min(70000, 65535) = 65535.
        value = std::min<int64_t>(value * 10 + (c - L'0'), 65535);
    }
    return static_cast<int32_t>(value);
}

void ContextNetGameSettings::tickContents(double total, double dt) {
    GameConfiguration& config = theApplication->configuration;
    // This is set before the base tick, so NEXT can be pressed only after the keyword's first
    // character is non-zero.
    if (bFriendsGame) nextButton->bDisabled = config.gameKeyword[0] == 0 ? 1 : 0;
    MenuScreen::tickContents(total, dt);
    ContextManager* stack = theApplication->contextManager;
    if (unlockablesButton->takeClicked() && stack) stack->push(new ContextUnlockables());
    // wizardButton exists only for internet games, hence the null check.
    if (wizardButton && wizardButton->takeClicked() && stack) stack->push(new ContextNetTest());
    if (nextButton->takeClicked() && stack) {
        // Only internet games depend on the master server; LAN and local games go straight on.
        if (gametype == NetRole::GAME_INTERNET && !ContextNetManager::isUsableMasterServer(config.masterServer)) {
            DialogScreen* dialog = new DialogScreen();
            // The dialog is laid out before it is pushed, after its message, label and answer
            // pointer are set.
            dialog->message = GameText::get(TXT_NETGAMESUNAVAILABLE);   // "|" breaks its lines
            dialog->firstLabel = GameText::get(TXT_OK);
            dialog->pAnswer = &unavailableAnswer;
            dialog->layout();
            stack->push(dialog);
        } else {
            bDone = 1;
            stack->push(new ContextNetManager(gametype, bFriendsGame, bDoNotMatch));
        }
    }
    // For non-internet games portText still holds the formatted configured port, so this round
    // trip leaves an in-range port unchanged.
    config.serverPort = parsePort(portText);
}
