// ContextHighScoreOptions: the link, the upload and the confirmed reset.
#include "ContextHighScoreOptions.h"

#include "ContextManager.h"
#include "ContextNetTest.h"
#include "ContextScoreUpload.h"
#include "DialogScreen.h"
#include "Global.h"
#include "Language.h"
#include "MenuItemButton.h"
#include "MenuItemCloseButton.h"
#include "MenuItemLink.h"
#include "Qel.h"
#include "ScreenParts.h"
#include "TextIds.h"
#include "TextLabel.h"
#include "WebService.h"

namespace {

// Reads the text straight from the engine's language.
UString text(int32_t id) { return theEngine->language->getText(id); }

}  // namespace

ContextHighScoreOptions::ContextHighScoreOptions() {
    ScreenParts::useStarfield(this);
    const float gap = static_cast<float>(rowSpacing);
    // The title uses the medium font, at the top edge.
    TextLabel* title = new TextLabel(text(TXT_HIGHSCOREOPTIONS), theApplication ? theApplication->fontMedium : nullptr,
                                     0xffffffffu, 0.0f, static_cast<float>(edgeY), 0.0f);
    title->bAutoDelete = false;
    addTail(title);
    // OK closes the screen from the bottom edge.
    MenuItemCloseButton* close = new MenuItemCloseButton(text(TXT_OK), L"", 0.0f, static_cast<float>(-edgeY), 0.0f);
    close->setWidth(160);
    addItem(close, false);
    MenuItemLink* link = new MenuItemLink(text(TXT_WORLDWIDESCORES), text(TXT_WORLDWIDESCORESHINT), 0.0f, 2.0f * gap, 0.0f);
    link->url = getWorldWideScoresUrl();
    addItem(link, false);
    uploadButton = new MenuItemButton(text(TXT_UPLOADSCORES), text(TXT_UPLOADSCORESHINT), 0.0f, gap, 0.0f);
    addItem(uploadButton, false);
    resetButton = new MenuItemButton(text(TXT_RESETSCORES), text(TXT_RESETSCORESHINT), 0.0f, -gap, 0.0f);
    addItem(resetButton, false);
}

ContextHighScoreOptions::~ContextHighScoreOptions() = default;

UString ContextHighScoreOptions::getWorldWideScoresUrl() { return WebService::url(L"/kr7/highscoretable.php"); }

void ContextHighScoreOptions::tickContents(double total, double dt) {
    // Without an application nothing runs, not even the base tick.
    if (!theApplication) return;
    // The answer of the confirmation this screen asked for, now that it is the top again.
    if (resetAnswer == 0) {
        // Answer 0 is the first label, YES.
        theApplication->configuration.resetHighScores();
        theApplication->newHighScoreIndex = -1;
    }
    // The answer is cleared on every tick, so a YES resets the scores only once.
    resetAnswer = -1;
    MenuScreen::tickContents(total, dt);
    ContextManager* stack = theApplication->contextManager;
    if (!stack) return;
    if (resetButton->takeClicked()) {
        DialogScreen* dialog = new DialogScreen();
        dialog->message = text(TXT_CONFIRM);
        dialog->firstLabel = text(TXT_YES);
        dialog->secondLabel = text(TXT_NO);
        // The dialog writes its answer into this screen, which stays below it on the stack until
        // the dialog closes.
        dialog->pAnswer = &resetAnswer;
        // Laid out after its texts are set.
        dialog->layout();
        stack->push(dialog);
    }
    if (uploadButton->takeClicked()) {
        // An upload needs a configured network; otherwise the network test comes first.
        if (theApplication->configuration.bNetworkConfigured) stack->push(new ContextScoreUpload());
        else stack->push(new ContextNetTest());
    }
}
