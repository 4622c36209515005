// Global: the application object's base, one per run (theApplication). Owns the screen stack
// that every frame ticks and renders, and the web link the player chose on the way out. The game
// derives its own application object from it.
#pragma once

#include "GameConfiguration.h"
#include "ProfileManager.h"
#include "TextUtils.h"

class ContextManager;
class FontQuad;
class QelBase;

class Global {
public:
    Global();
    // Deletes the screens, then saves the player's data.
    virtual ~Global();
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    // Once, right after construction: finalises the class registry and builds the screen stack.
    virtual void initPreLoader();
    // Applies the player's settings to the engine: frame rate and presentation.
    virtual void applySettings();
    // Saves the player's data and the engine's configuration.
    virtual void saveUserData();

    static constexpr double kMaxFrameRate = 60.0;

    // The player's settings, bindings and high scores, and the player profiles: loaded first,
    // saved and destroyed last (profiles before settings).
    GameConfiguration configuration;
    ProfileManager profileManager;

    ContextManager* contextManager = nullptr;   // the screen stack, owned
    // Holder of the loaded resources (glyph textures, code-point tables, the fonts); owned.
    QelBase* resourceHolder = nullptr;
    // The quad fonts, children of resourceHolder; null until the data archive has been read.
    FontQuad* fontTiny = nullptr;
    FontQuad* fontSmall = nullptr;
    FontQuad* fontSmallOutline = nullptr;
    FontQuad* fontMedium = nullptr;
    FontQuad* fontLarge = nullptr;
    UString pendingWebLink;                     // opened after shut-down when not empty
    // Row of the high-score table that the last finished game entered, highlighted by the
    // high-score screen; -1 for none.
    int32_t newHighScoreIndex = -1;
};

extern Global* theApplication;
