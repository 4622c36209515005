// ContextMouse: three mouse-button choices that swap with each other.
#include "ContextMouse.h"

#include "Global.h"
#include "MenuItemMouseButton.h"
#include "ScreenParts.h"
#include "TextIds.h"

ContextMouse::ContextMouse() {
    ScreenParts::useStarfield(this);
    ScreenParts::addTitle(this, ScreenParts::text(TXT_DEVICE_MOUSE));
    ScreenParts::addBackButton(this, TXT_BACK);
    // Without an application there is no configuration to bind, so the screen keeps only its
    // starfield, title and back button.
    if (!theApplication) return;
    GameConfiguration& c = theApplication->configuration;
    const float s = static_cast<float>(rowSpacing);
    const UString hint = ScreenParts::text(TXT_CONTROLSMOUSEBUTTONSHINT);
    // Each item gets the field it edits and the other two button fields, so a choice can swap with
    // whichever button is already in use; the y offsets s, 0 and -s put fire above the centre, alt
    // fire on it and missile below.
    addItem(new MenuItemMouseButton(ScreenParts::text(TXT_CONTROLSFIRE), hint, &c.mouseFire, {&c.mouseAltFire, &c.mouseMissile}, 0.0f,
                                    s, 0.0f),
            false);
    addItem(new MenuItemMouseButton(ScreenParts::text(TXT_CONTROLSALTFIRE), hint, &c.mouseAltFire, {&c.mouseFire, &c.mouseMissile},
                                    0.0f, 0.0f, 0.0f),
            false);
    addItem(new MenuItemMouseButton(ScreenParts::text(TXT_CONTROLSMISSILE), hint, &c.mouseMissile, {&c.mouseFire, &c.mouseAltFire},
                                    0.0f, -s, 0.0f),
            false);
}

ContextMouse::~ContextMouse() = default;
