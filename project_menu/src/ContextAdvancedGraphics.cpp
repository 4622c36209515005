// ContextAdvancedGraphics: the mode list, the letterbox rule and the settings applied on leaving.
#include "ContextAdvancedGraphics.h"

#include "Global.h"
#include "MenuItemChoice.h"
#include "MenuItemToggle.h"
#include "MenuItemValueSelector.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "ScreenParts.h"
#include "TextIds.h"
#include "VideoMode.h"

namespace {
// The live modes of the device's list, in order.
std::vector<const VideoMode*> liveModes() {
    std::vector<const VideoMode*> modes;
    // Without a graphics device the list stays empty, so the screen offers no mode and leaving it
    // applies -1, -1.
    if (const QelGraphics* g = theEngine->graphics)
        for (const BasicLink* link = g->videoModes.firstChild; link; link = link->next)
            if (link->isActive()) modes.push_back(static_cast<const VideoMode*>(link));
    return modes;
}
}  // namespace

// deactivate looks chosenMode up in a fresh liveModes() list, so the index kept here is only right
// while that list keeps the order it has now.
ContextAdvancedGraphics::ContextAdvancedGraphics() {
    ScreenParts::useStarfield(this);
    ScreenParts::addTitle(this, ScreenParts::text(TXT_ADVANCEDOPTIONS));
    ScreenParts::addBackButton(this, TXT_BACK);
    const QelGraphics* g = theEngine->graphics;
    const std::vector<const VideoMode*> modes = liveModes();
    for (size_t i = 0; i < modes.size(); ++i) {
        modeTexts.push_back(modes[i]->describe());
        // chosenMode stays 0, the first live mode, when no mode matches the device's current size.
        if (g && modes[i]->width == g->videoModeWidth && modes[i]->height == g->videoModeHeight)
            chosenMode = static_cast<int32_t>(i);
    }
    // Without an application only the title, the back button and modeTexts exist, and
    // letterboxToggle stays null; tickContents checks theApplication before it touches the toggle.
    if (!theApplication) return;
    GameConfiguration& c = theApplication->configuration;
    const int32_t s = rowSpacing;
    // The toggles stand in two columns, at -g1 and at g1.
    const float g1 = READING_SIGN_F * 103.0f;
    // Cut to whole pixels: with a row spacing of 25, 2.5 * 25 = 62.5 becomes 62.
    const float top = static_cast<float>(static_cast<int32_t>(2.5 * s));
    // The choice runs from 0 to the last mode text; with no live mode the upper bound is -1.
    addItem(new MenuItemChoice(ScreenParts::text(TXT_VIDEOMODE), ScreenParts::text(TXT_VIDEOMODEHINT), &chosenMode, 0,
                               static_cast<int32_t>(modeTexts.size()) - 1, 0.0f, top, 0.0f, &modeTexts),
            false);
    addItem(new MenuItemValueSelector(ScreenParts::text(TXT_MAXIMUMFPS), ScreenParts::text(TXT_MAXIMUMFPSHINT), &c.maxFps, 25, 125, 0.0f,
                                      top - static_cast<float>(s), 0.0f, 5),
            false);
    const float row2 = top - 2.0f * static_cast<float>(s);
    addItem(new MenuItemToggle(ScreenParts::text(TXT_FULLSCREEN), ScreenParts::text(TXT_FULLSCREENHINT), &c.bFullscreen, -g1, row2, 0.0f), false);
    // Kept as a member so that its disabled state can follow bFullscreen.
    letterboxToggle = new MenuItemToggle(ScreenParts::text(TXT_LETTERBOX), ScreenParts::text(TXT_LETTERBOXHINT), &c.bLetterbox, g1, row2, 0.0f);
    addItem(letterboxToggle, false);
    addItem(new MenuItemToggle(ScreenParts::text(TXT_VSYNC), ScreenParts::text(TXT_VSYNCHINT), &c.bVSync, -g1, row2 - static_cast<float>(s), 0.0f),
            false);
    addItem(new MenuItemToggle(ScreenParts::text(TXT_BILINEARFILTER), ScreenParts::text(TXT_BILINEARFILTERHINT), &c.bBilinearFilter, -g1,
                               row2 - 2.0f * static_cast<float>(s), 0.0f),
            false);
    addItem(new MenuItemToggle(ScreenParts::text(TXT_SHOWFPS), ScreenParts::text(TXT_SHOWFPSHINT), &c.bShowFps, -g1,
                               row2 - 3.0f * static_cast<float>(s), 0.0f),
            false);
    // Set here so the first frame already shows the right state.
    letterboxToggle->bDisabled = c.bFullscreen ? 0 : 1;
}

ContextAdvancedGraphics::~ContextAdvancedGraphics() = default;

void ContextAdvancedGraphics::tickContents(double total, double dt) {
    MenuScreen::tickContents(total, dt);
    // Read again on every tick, so switching full screen off greys out letterboxing at once;
    // bLetterbox keeps its value.
    if (theApplication) letterboxToggle->bDisabled = theApplication->configuration.bFullscreen ? 0 : 1;
}

// Applied on leaving only, never at shut-down: a new video mode is no use to a game that is
// closing, and the window must open at next start as it stood.
void ContextAdvancedGraphics::deactivate(bool bClosing) {
    MenuScreen::deactivate(bClosing);
    // Nothing is applied while bClosing is false or there is no application.
    if (!bClosing || !theApplication) return;
    const std::vector<const VideoMode*> modes = liveModes();
    // A chosenMode outside the fresh list sends -1, -1 in place of a size.
    if (chosenMode >= 0 && static_cast<size_t>(chosenMode) < modes.size())
        theApplication->applySettings(modes[static_cast<size_t>(chosenMode)]->width,
                                      modes[static_cast<size_t>(chosenMode)]->height);
    else theApplication->applySettings(-1, -1);
}
