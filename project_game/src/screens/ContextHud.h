// ContextHud: everything over the playfield during a game: the score panel with the weapon heat
// gauge, lives, missiles, weapon power and missile progress, the bonus popups, the four message
// lines of the game controller, the boss progress bar, the destruction meter, the multiplayer
// scoreboard, the touch buttons, the pointer cross-hair and a debug read-out. It works only on
// clients and reads everything from the local player's record and ship and from the controller;
// it sends nothing over the network.
#pragma once

#include <cstdint>

#include "Context.h"
#include "InterpolatedValue.h"
#include "TextUtils.h"

class BonusPopup;
class MessageLines;
class PlayerInfo;
class ProgressBar;
class Renderable;
class TextLabel;

class ContextHud : public Context {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t NUMHEATBARS = 5;
    static constexpr double kDamageWindow = 0.25;

    ContextHud();
    ~ContextHud() override;

    void tickContents(double total, double dt) override;
    void renderContents() override;

    // The controller's messengers 1, 2, 3 and 9; fatal for any other.
    void setMessage(int32_t messenger, const UString& text, double seconds);
    MessageLines* getMessenger(int32_t messenger);
    // A popup of the bonus list, on the HUD's side.
    void addBonusPopup(const UString& label, const UString& valueText, uint32_t colour);

    // The fill of heat bar i at heat h (0 cool, 1 overheated), clamped to [0, 1].
    static float heatFraction(int32_t bar, float heat);
    // Where a panel skin is drawn on a W x H screen for the HUD's side: its position and scale.
    // The skins' origins (the score panel's top corner, the side panels' bottom corners) put each
    // panel in its screen corner.
    struct Placement {
        Vector at;
        Vector scale;
    };
    static Placement scorePanelPlacement(int32_t side, int32_t W, int32_t H);
    static Placement sidePanelPlacement(int32_t side, int32_t W, int32_t H);
    // The network scoreboard of n players in the top corner that ends the reading order (sign g,
    // +1 or -1): the board stands on its lower inner corner and reaches up past the screen's top;
    // its heading and rows start at the inner column and their values end at the outer one.
    struct ScoreboardLayout {
        Placement board;
        float startX, endX;    // the texts' start and the values' end
        float headingY;        // the texts hang from these lines
        float firstRowY, rowStep;
    };
    static ScoreboardLayout scoreboardLayout(int32_t g, int32_t players, int32_t W, int32_t H);
    // The destruction meter's step: samples older than the window go, the rate is what is left
    // per second, and the level jumps up to the rate's mark and falls back within the window.
    void updateDestruction(double t, double dt, float newDamage);
    // The overheat beep: once per dip below 0.15 of the weapon energy, armed again above 0.3.
    bool updateOverheatBeep(float energy);
    // The score panel's number: the rolling value, never above the true score.
    int32_t getShownScore(int32_t trueScore) const;

    MessageLines* messageLines[4] = {};   // messengers 1, 2, 3, 9; owned
    // The last text given to each messenger, by its number (for the log and the tests).
    UString messages[10];
    QelBase bonusPopups;
    int32_t hudSide = -1;
    int32_t scoreboardColumn = 0;
    InterpolatedValue displayedScore{1, true, false, 1.25f};
    float popupScroll = 0.0f;
    ProgressBar* heatBars[NUMHEATBARS] = {};   // owned, or null without their art
    ProgressBar* bossBar = nullptr;            // owned, or null
    ProgressBar* destructionBar = nullptr;     // owned, or null
    InterpolatedValue destructionValue{1, true, false, 4.0f};
    bool overheatArmed = true;
    QelBase damageSamples;
    TextLabel* destructionLabel = nullptr;     // owned
    Renderable* crosshair = nullptr;           // owned
    float damageRate = 0.0f;

    // What the panels show, taken from the local player in the last tick.
    int32_t shownLives = 0;
    int32_t shownMissiles = 0;
    int32_t shownWeaponLevel = 0;
    int32_t shownMissileProgress = 0;
    int32_t trueScore = 0;
    float heatFractions[NUMHEATBARS] = {};
    bool bOverheated = false;
    float bossFraction = 0.0f;
    int32_t overheatBeeps = 0;

    // The touch buttons' centres in HUD space, shared with the player's touch input.
    static Vector touchButtonA;
    static Vector touchButtonB;
    static Vector touchButtonC;

private:
    PlayerInfo* findLocalPlayer() const;
    void layOutPopups(double dt);
};
