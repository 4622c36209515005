// ContextVaza: the saved-game choice, the difficulty guard and the career buttons.
#include "ContextVaza.h"

#include "ContextCareerUpload.h"
#include "ContextManager.h"
#include "ContextMedals.h"
#include "ContextNetManager.h"
#include "ContextNetTest.h"
#include "ContextStarfieldLayer.h"
#include "ContextStatistics.h"
#include "ContextUnlockables.h"
#include "ExpandingPanel.h"
#include "GameText.h"
#include "Global.h"
#include "MenuItemCloseButton.h"
#include "MenuItemLink.h"
#include "MenuItemValueButton.h"
#include "TextLabel.h"
#include "WebService.h"

namespace {

constexpr uint32_t kNoteColour = 0xff008040u;

ProfileData& profile() { return theApplication->profileManager.getCurrentProfile(); }

TextLabel* note(int32_t textId, float x, float y) {
    TextLabel* label = new TextLabel(GameText::get(textId), theApplication->fontSmall, kNoteColour, x, y, 0.0f);
    label->bAutoDelete = false;
    label->bShadow = false;
    label->flags = ALIGN_START_VCENTER;
    return label;
}

}  // namespace

// Each screen pushed on the manager deletes itself on close, so the raw pointers kept below live
// only as long as this screen. The layout uses the menu's edge and row spacing, so all positions
// shift with them.
ContextVaza::ContextVaza() {
    bDeleteOnClose = 1;
    backgroundContext = static_cast<Context*>(theApplication->starfieldLayer);
    // W is the full width, so 100 - W / 2 puts a button 100 pixels right of the left edge. The
    // notes sit 30 pixels further right, and their x is multiplied by s, which the buttons' x is
    // not.
    const int32_t W = edgeX * 2;   // the layout's screen width
    const int32_t T = edgeY;
    const int32_t R = edgeX;
    const int32_t L = rowSpacing;
    const float s = READING_SIGN_F;

    TextLabel* title = new TextLabel(GameText::get(TXT_SOLOTITLE), theApplication->fontLarge, 0xffffffffu, 0.0f,
                                     static_cast<float>(T), 0.0f);
    title->bAutoDelete = false;
    addTail(title);

    // Both start buttons write their value into startChoice: 0 for continue, 1 for new. That field
    // is what tick reads to enable the difficulties and to clear the saves.
    continueButton = new MenuItemValueButton(GameText::get(TXT_SOLOCONTINUEGAME), L"", &startChoice, 0,
                                             static_cast<float>(100 - W / 2), static_cast<float>(2 * L), 0.0f);
    addItem(continueButton, false);
    ProfileData& p = profile();
    // A wave save wins over a planet save when both are set. With neither, continue is disabled
    // and startChoice is forced to 1, so the new-mission button is the one chosen at start.
    if (p.hasWaveSave) {
        continueNote = note(TXT_SOLOCONTINUEGAMEHINT1, s * static_cast<float>(130 - W / 2), 85.0f);
    } else if (p.hasPlanetSave) {
        continueNote = note(TXT_SOLOCONTINUEGAMEHINT2, s * static_cast<float>(130 - W / 2), 85.0f);
    } else {
        continueButton->bDisabled = 1;
        continueButton->hint = GameText::get(TXT_SOLOCONTINUEGAMEHINTDISABLED);
        startChoice = 1;
    }
    // continueNote stays null on the disabled branch, so it is added only when a save exists.
    if (continueNote) addTail(continueNote);

    newMissionButton = new MenuItemValueButton(GameText::get(TXT_SOLONEWGAME), L"", &startChoice, 1,
                                               static_cast<float>(100 - W / 2), 25.0f, 0.0f);
    addItem(newMissionButton, false);
    // The hint under new mission depends on hasSavedGame(), so it can differ from the branch
    // chosen for continue just above.
    newMissionNote = note(p.hasSavedGame() ? TXT_SOLONEWGAMEHINT1 : TXT_SOLONEWGAMEHINT2,
                          s * static_cast<float>(130 - W / 2), 10.0f);
    addTail(newMissionNote);

    const int32_t captions[3] = {TXT_ENUMDIFFICULTY0, TXT_ENUMDIFFICULTY1, TXT_ENUMDIFFICULTY2};
    const int32_t hints[3] = {TXT_DIFFICULTY0HINT, TXT_DIFFICULTY1HINT, TXT_DIFFICULTY2HINT};
    // Each difficulty button is bound to the profile's difficulty with value i. They stack 40
    // pixels apart at y -50, -90 and -130, drawn at three quarters scale.
    for (int32_t i = 0; i < 3; ++i) {
        difficultyButtons[i] = new MenuItemValueButton(GameText::get(captions[i]), GameText::get(hints[i]), &p.difficulty,
                                                       i, static_cast<float>(180 - W / 2),
                                                       static_cast<float>(-50 - 40 * i), 0.0f);
        difficultyButtons[i]->baseScale = 0.75f;
        addItem(difficultyButtons[i], false);
    }

    // The panel's top depends on the row spacing. With L = 40 it is int(100) - 120 + 16 = -4 and
    // its height 5 * 40 + 96 = 296, which spans the five rows placed below it.
    careerPanel = new ExpandingPanel(GameText::get(TXT_MYCAREER), false, static_cast<float>(R - 160),
                                     static_cast<float>(static_cast<int32_t>(2.5 * L) - 3 * L + 16), 0.0f, 320.0f,
                                     static_cast<float>(5 * L + 96));
    addTail(careerPanel);
    // Every career entry is added both to the menu, for input, and to the panel, so it belongs to
    // the expanding panel. All share the width 256 and the x of the panel.
    auto career = [&](MenuItemButton* item) {
        item->setWidth(256);
        addItem(item, false);
        careerPanel->addMember(item);
        return item;
    };
    const float cx = static_cast<float>(R - 160);
    // Rows step down one spacing each from 125: with L = 40 at 85, 45, 5, -35 and -75.
    medalsButton = career(new MenuItemButton(GameText::get(TXT_MEDALS), L"", cx, static_cast<float>(125 - L), 0.0f));
    statisticsButton =
        career(new MenuItemButton(GameText::get(TXT_STATISTICS), L"", cx, static_cast<float>(125 - 2 * L), 0.0f));
    unlockablesButton =
        career(new MenuItemButton(GameText::get(TXT_UNLOCKABLES), L"", cx, static_cast<float>(125 - 3 * L), 0.0f));
    uploadButton = career(new MenuItemButton(GameText::get(TXT_UPLOADCAREER), GameText::get(TXT_UPLOADCAREERHINT), cx,
                                             static_cast<float>(125 - 4 * L), 0.0f));
    MenuItemLink* link = new MenuItemLink(GameText::get(TXT_WORLDWIDECAREERS), GameText::get(TXT_WORLDWIDECAREERSHINT), cx,
                                          static_cast<float>(125 - 5 * L), 0.0f);
    link->url = getCareerTableUrl();
    career(link);

    // Back sits at the bottom-left and next at the bottom-right, each 160 wide and centred 80 in
    // from its edge.
    MenuItemCloseButton* back = new MenuItemCloseButton(GameText::get(TXT_BACK), L"", static_cast<float>(80 - R),
                                                        static_cast<float>(-T), 0.0f);
    back->setWidth(160);
    addItem(back, false);
    nextButton = new MenuItemButton(GameText::get(TXT_NEXT), L"", static_cast<float>(R - 80), static_cast<float>(-T), 0.0f);
    nextButton->setWidth(160);
    addItem(nextButton, true);
}

ContextVaza::~ContextVaza() = default;

UString ContextVaza::getCareerTableUrl() { return WebService::url(L"/kr7/careertable.php"); }

void ContextVaza::tickContents(double total, double dt) {
    ProfileData& p = profile();
    // The third difficulty is available only when the profile's first unlockable is on.
    const bool thirdUnlocked = p.unlockEnabled[0] != 0;
    // Difficulty can be changed only for a new mission; continuing keeps the saved game's setting,
    // so all three are disabled while startChoice is 0.
    difficultyButtons[0]->bDisabled = startChoice != 1 ? 1 : 0;
    difficultyButtons[1]->bDisabled = startChoice != 1 ? 1 : 0;
    difficultyButtons[2]->bDisabled = startChoice != 1 || !thirdUnlocked ? 1 : 0;
    // A profile that still holds the third difficulty after its unlock is switched off is lowered
    // to the second. This stops NEXT from starting at a level the buttons cannot show.
    if (!thirdUnlocked && p.difficulty >= 2) p.difficulty = 1;

    // The disabled flags are set before the base tick, so this frame's input already sees them.
    MenuScreen::tickContents(total, dt);

    ContextManager* stack = theApplication->contextManager;
    // Without a context manager no clicks are taken and NEXT does nothing.
    if (!stack) return;
    if (medalsButton->takeClicked()) stack->push(new ContextMedals());
    if (statisticsButton->takeClicked()) stack->push(new ContextStatistics());
    if (unlockablesButton->takeClicked()) stack->push(new ContextUnlockables());
    if (uploadButton->takeClicked()) {
        // Without a configured network the upload opens the network test instead of the upload
        // screen.
        if (theApplication->configuration.bNetworkConfigured) stack->push(new ContextCareerUpload());
        else stack->push(new ContextNetTest());
    }
    // NEXT closes this screen and hands over to the network game manager.
    if (nextButton->takeClicked()) {
        bDone = 1;
        // A new mission abandons the saved one.
        if (startChoice == 1) {
            p.hasWaveSave = 0;
            p.hasPlanetSave = 0;
        }
        stack->push(new ContextNetManager(0, false, false));
    }
}
