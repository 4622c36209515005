// ContextHighScores: the title, the rows, the pulse of the newest row and the options button.
#include "ContextHighScores.h"

#include <cmath>

#include "ContextHighScoreOptions.h"
#include "ContextManager.h"
#include "GameConfiguration.h"
#include "Global.h"
#include "Language.h"
#include "ListRowText.h"
#include "MenuItemButton.h"
#include "MenuItemCloseButton.h"
#include "Qel.h"
#include "ScreenParts.h"
#include "TextIds.h"
#include "TextLabel.h"

namespace {

// Each call looks the id up in the engine's current language, so captions follow the language in
// force when the screen is built.
UString contextHighScoresText(int32_t id) { return theEngine->language->getText(id); }

constexpr UColor kWhite = 0xffffffffu;
// Width limit passed to ListRowText::draw for the name column only; the wave and score columns
// pass 0.
constexpr int32_t kMaxNameWidth = 300;

}  // namespace

ContextHighScores::ContextHighScores() {
    ScreenParts::useStarfield(this);
    TextLabel* title = new TextLabel(contextHighScoresText(TXT_HIGHSCORES), theApplication ? theApplication->fontMedium : nullptr, kWhite,
                                     0.0f, static_cast<float>(edgeY), 0.0f);
    title->bAutoDelete = false;
    addTail(title);
    MenuItemCloseButton* close =
        new MenuItemCloseButton(contextHighScoresText(TXT_OK), L"", static_cast<float>(80 - edgeX), static_cast<float>(-edgeY), 0.0f);
    close->setWidth(160);
    // Only the close button is added with true here, as the start button is in the main menu.
    addItem(close, true);
    optionsButton = new MenuItemButton(contextHighScoresText(TXT_HIGHSCOREOPTIONSDOTS), L"", static_cast<float>(edgeX - 128),
                                       static_cast<float>(-edgeY), 0.0f);
    addItem(optionsButton, false);
}

ContextHighScores::~ContextHighScores() = default;

// Groups are inserted from the right, so positions still to the left stay valid whatever the
// separator's length. With "," as the separator, -1234567 has size 8 and sign 1: end 8 gives
// "-1234,567", end 5 gives "-1,234,567", and end 2 is not above 4, so the loop stops. 999 is left
// alone, and 1000 becomes "1,000".
UString ContextHighScores::formatScore(int32_t value) {
    UString digits = formatString(L"%d", value);
    const UString separator = theEngine->language->getText(TXT_THOUSANDSEPARATOR);
    const size_t sign = !digits.empty() && digits[0] == L'-' ? 1 : 0;
    for (size_t end = digits.size(); end > sign + 3; end -= 3) digits.insert(end - 3, separator);
    return digits;
}

UString ContextHighScores::formatWave(int32_t wave) {
    // The kWaveWon marker is shown as the won text instead of a number.
    return wave == HIGHSCOREENTRY::kWaveWon ? UString(contextHighScoresText(TXT_HIGHSCOREWON)) : formatString(L"%d", wave);
}

void ContextHighScores::tickContents(double total, double dt) {
    MenuScreen::tickContents(total, dt);
    // sin(16 t) mapped onto 0..1 swings the colour between kPulseFrom and kPulseTo about every
    // 0.39 s. It is driven by the member totalTime, not the total argument.
    lerpColor(highlightColour, kPulseFrom, kPulseTo, static_cast<float>(0.5 + 0.5 * std::sin(16.0 * totalTime)));
    // takeClicked runs before the application test, so the click is read every tick even when
    // nothing can be pushed.
    if (optionsButton->takeClicked() && theApplication && theApplication->contextManager)
        theApplication->contextManager->push(new ContextHighScoreOptions());
}

void ContextHighScores::renderContents() {
    MenuScreen::renderContents();
    if (!theApplication) return;
    const GameConfiguration& config = theApplication->configuration;
    FontQuad* font = theApplication->fontSmallOutline;
    // Every column's x is multiplied by READING_SIGN_F, so its sign decides which side the name
    // column stands on.
    const float s = READING_SIGN_F;
    for (int32_t i = 0; i < GameConfiguration::kHighScoreCount; ++i) {
        const HIGHSCOREENTRY& e = config.highScores[i];
        // Rows go down 30 units from y 150; for example, row 3 stands at y 60.
        const float y = 150.0f - 30.0f * static_cast<float>(i);
        // A newHighScoreIndex outside the table's range highlights no row.
        const UColor c = i == theApplication->newHighScoreIndex ? highlightColour : kWhite;
        UString name = GameConfiguration::loadText(e.name);
        // An empty stored name is drawn as "..." so that the row still shows.
        if (name.empty()) name = L"...";
        ListRowText::draw(font, name, c, -250.0f * s, y, ALIGN_START | ListRowText::kVerticalCentre, kMaxNameWidth);
        ListRowText::draw(font, formatWave(e.wave), c, 100.0f * s, y, ListRowText::kAlignRight, 0);
        ListRowText::draw(font, formatScore(e.score), c, 250.0f * s, y, ListRowText::kAlignRight, 0);
    }
}
