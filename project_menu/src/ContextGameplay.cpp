// ContextGameplay: tutorial, wingman, satellite auto-fire, cheats.
#include "ContextGameplay.h"

#include "Global.h"
#include "MenuItemToggle.h"
#include "ScreenParts.h"
#include "TextIds.h"

ContextGameplay::ContextGameplay() {
    ScreenParts::useStarfield(this);
    ScreenParts::addTitle(this, ScreenParts::text(TXT_GAMEPLAY));
    ScreenParts::addBackButton(this, TXT_BACK);
    // Without an application only the title and the back button are shown.
    if (!theApplication) return;
    GameConfiguration& c = theApplication->configuration;
    const float s = static_cast<float>(rowSpacing);
    // Each row ties a caption and a hint to one byte flag in the configuration, which its toggle
    // writes in place.
    struct Row { int32_t caption, hint; uint8_t* field; float y; };
    // The rows are one spacing apart around the centre: with s = 30 they stand at 45, 15, -15 and
    // -45.
    const Row rows[] = {{TXT_TUTORIAL, TXT_TUTORIALHINT, &c.bTutorial, 1.5f * s},
                        {TXT_ALLOWWINGMAN, TXT_ALLOWWINGMANHINT, &c.bAllowWingman, 0.5f * s},
                        {TXT_SATELLITEAUTOFIRE, TXT_SATELLITEAUTOFIREHINT, &c.bSatelliteAutoFire, -0.5f * s},
                        {TXT_ALLOWCHEATS, TXT_ALLOWCHEATSHINT, &c.bAllowCheats, -1.5f * s}};
    for (const Row& r : rows) addItem(new MenuItemToggle(ScreenParts::text(r.caption), ScreenParts::text(r.hint), r.field, 0.0f, r.y, 0.0f), false);
}

ContextGameplay::~ContextGameplay() = default;
