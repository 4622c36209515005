// ContextSound: the items, and the settings applied once more on leaving (or quitting from it).
#include "ContextSound.h"

#include "Global.h"
#include "MenuItemApplyToggle.h"
#include "MenuItemChoice.h"
#include "MenuItemSlider.h"
#include "MenuItemToggle.h"
#include "ScreenParts.h"
#include "TextIds.h"

// The starfield, title and back button are added before the application check, so without an
// application the screen still shows them but has no items.
ContextSound::ContextSound() {
    ScreenParts::useStarfield(this);
    ScreenParts::addTitle(this, ScreenParts::text(TXT_SOUND));
    ScreenParts::addBackButton(this, TXT_BACK);
    if (!theApplication) return;
    GameConfiguration& c = theApplication->configuration;
    const float s = static_cast<float>(rowSpacing);
    // The five rows sit at 2s, s, 0, -s and -2s from the centre. With a rowSpacing of 40 they run
    // from 80 down to -80. Each item writes straight into its configuration field.
    addItem(new MenuItemChoice(ScreenParts::text(TXT_SOUNDQUALITY), ScreenParts::text(TXT_SOUNDQUALITYHINT), &c.soundQuality, 0, 2, 64.0f, 2 * s,
                               0.0f, TXT_ENUMSOUNDQUALITY0),
            false);
    addItem(new MenuItemSlider(ScreenParts::text(TXT_SOUNDVOLUME), L"", &c.soundVolume, 0, 24, 64.0f, s, 0.0f), false);
    addItem(new MenuItemSlider(ScreenParts::text(TXT_MUSICVOLUME), L"", &c.musicVolume, 0, 24, 64.0f, 0.0f, 0.0f), false);
    addItem(new MenuItemToggle(ScreenParts::text(TXT_INGAMEMUSIC), ScreenParts::text(TXT_INGAMEMUSICHINT), &c.bInGameMusic, -39.0f, -s, 0.0f),
            false);
    // Unlike the plain toggle above it, this item is a MenuItemApplyToggle.
    addItem(new MenuItemApplyToggle(ScreenParts::text(TXT_MUTEAUDIO), ScreenParts::text(TXT_MUTEAUDIOHINT), &c.bMuteAudio, -39.0f, -2 * s, 0.0f),
            false);
}

ContextSound::~ContextSound() = default;

// Hands the settings to the application once more. Without an application the choices remain only
// in the bound fields.
void ContextSound::applyChoices() {
    if (theApplication) theApplication->applySettings(-1, -1);
}
