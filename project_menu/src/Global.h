// Global: the application object's base, one per run (theApplication). Owns the screen stack
// that every frame ticks and renders, the resource holder that owns every loaded resource, the
// five fonts' pointers and the web page to open after shut-down. Runs the two halves of start-up
// around the loader; the game derives its own application object and supplies its main menu.
#pragma once

#include <cstdint>

#include "ColorMatrix.h"
#include "GameConfiguration.h"
#include "ProfileManager.h"
#include "TextUtils.h"
#include "Vector.h"

class ContextManager;
class ContextSnowLayer;
class ContextStarfieldLayer;
class FontQuad;
class GUIthemeMinimal;
class GUIthemeStandard;
class QelBase;

class Global {
public:
    Global();
    // Deletes the screens (still on the stack or not), then the resources, then saves.
    virtual ~Global();
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    // Once, right after construction: the class registry, the data archive, the pointer and
    // progress-bar textures, the screen stack with the loader on it.
    virtual void initPreLoader();
    // Outside release mode: the console lines with the sizes of the records' building blocks.
    static void printRecordSizes();
    // Once, by the loader's last step: the game's main menu, then the opening screens over it.
    virtual void initPostLoader();
    // Pushes the game's main menu.
    virtual void createMenus() = 0;
    // Applies the player's settings to the engine: frame pacing, mixing rate (for the next start),
    // volumes, presentation (-1 keeps a size), the detail flag and the sticks' dead zone.
    virtual void applySettings(int32_t width = -1, int32_t height = -1);
    // Copies the graphics device's presentation flags into the settings record (start-up).
    void takePresentationSettings();
    // Saves the player's data and the engine's configuration. A profile or settings file that
    // could not be written (a full disk) keeps its last good content; the failure is logged and
    // remembered for tellSaveFailure.
    virtual void saveUserData();
    // After a failed save, the first time in a run: a note over the top screen that the player's
    // data could not be saved. Nothing when the last save succeeded or the player was told.
    void tellSaveFailure();

    // The data archive: "KR7Vindledemo.dat" in the executable's folder.
    static UString getDataFileName();
    static UString getDataFilePath();

    // Text formatters in the current language: 1234567 as "1,234,567"; seconds as "mm:ss";
    // tenths of a percent as "12.3%". Given values are never negative.
    static UString formatInteger(int32_t value);
    static UString formatTime(double seconds);
    static UString formatPercent(int32_t tenths);
    // Drawn from the engine's shared random state: a point on the circle, a bright colour with one
    // or two full channels.
    static Vector randomPointOnCircle(float x, float y, float z, float radius);
    static UColor randomColour();
    static int32_t countBits(int32_t value);
    // Globe directions (longitude 0 looks along -z, latitude toward +y) and back.
    static Vector sphereDirection(float longitude, float latitude);
    static void vectorToLatLong(const Vector& v, float& longitude, float& latitude);
    // The signed shortest turn from angle a to angle b, in [-pi, pi].
    static float angleDifference(float a, float b);
    // Where a ray from a point inside the rectangle {x1, y1 (top), x2, y2 (bottom)} leaves it.
    static Vector rectEdgeAtAngle(const float rect[4], const Vector& point, float angle);

    // The mixer's rate of a sound-quality setting (0 low, 1 high, 2 very high).
    static int32_t mixingRate(int32_t soundQuality);

    // The player's settings, bindings and high scores, and the player profiles: loaded first,
    // saved and destroyed last (profiles before settings).
    GameConfiguration configuration;
    ProfileManager profileManager;
    // The rank of the last solo game's high-score entry (-1 when it did not enter); the high-score
    // screen marks that row.
    int32_t lastHighScoreRank = -1;

    ContextManager* contextManager = nullptr;   // the screen stack, owned
    // Holder of the loaded resources (textures, sounds, glyph pages, the fonts); owned.
    QelBase* resourceHolder = nullptr;
    // The quad fonts, children of resourceHolder; null until the loader's font steps.
    FontQuad* fontTiny = nullptr;
    FontQuad* fontSmall = nullptr;
    FontQuad* fontSmallOutline = nullptr;
    FontQuad* fontMedium = nullptr;
    FontQuad* fontLarge = nullptr;
    // The backdrops the menus share, owned; made after loading, when their art is registered.
    ContextStarfieldLayer* starfieldLayer = nullptr;
    ContextSnowLayer* snowLayer = nullptr;
    // The panel looks, owned; made after loading, as they take the fonts.
    GUIthemeStandard* themeStandard = nullptr;
    GUIthemeMinimal* themeMinimal = nullptr;
    UString pendingUrl;                         // opened after shut-down when not empty
    // Whether the last save of the profiles or the settings failed, and whether the player has
    // been told in this run.
    bool bLastSaveFailed = false;
    bool bToldSaveFailure = false;
    // Row of the high-score table that the last finished game entered, highlighted by the
    // high-score screen; -1 for none.
    int32_t newHighScoreIndex = -1;
};

extern Global* theApplication;
