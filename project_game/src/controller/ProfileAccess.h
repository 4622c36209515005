// ProfileAccess: what a game needs of the current player profile: difficulty, unlockable switches,
// ship colour, saved lives, the wingman option, and the saved games of the two kinds (0 after a
// wave, 1 at the end of a planet). This base keeps everything in memory (tests and tools give one
// to a role); CurrentProfileAccess reads the application's current profile and settings.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <utility>

#include "TextUtils.h"

class ProfileData;
class SavePacket;

class ProfileAccess {
public:
    static constexpr int32_t NUMSWITCHES = 20;

    virtual ~ProfileAccess();

    virtual int32_t getDifficulty() const { return difficulty; }
    virtual bool getUnlockSwitch(int32_t index) const;
    // 0 the first colour (yellow), 1 green, 2 orange, 3 blue.
    virtual int32_t getShipColour() const { return shipColour; }
    virtual int32_t getSavedLives() const { return savedLives; }
    virtual void setSavedLives(int32_t lives) { savedLives = lives; }
    // The weapon power level of the last saved game.
    virtual int32_t getSavedPowerLevel() const { return savedPowerLevel; }
    virtual void setSavedPowerLevel(int32_t level) { savedPowerLevel = level; }
    virtual bool getWingmanSetting() const { return bWingman; }
    // The settings the game's tips name: the firing method, the mouse fire button and the primary
    // keys of the actions they name.
    struct TipSettings {
        int32_t firingMethod = 0;
        int32_t mouseFire = 0;
        int32_t keyLeft = 30, keyRight = 32, keyUp = 17, keyDown = 31, keyFire = 57, keyChat = 20;
    };
    virtual TipSettings getTipSettings() const { return tipSettings; }
    // The keys that steer and fire a ship: a column of the settings' bindings (0 the first local
    // player's, 1 the second's). This base gives the settings' defaults.
    struct KeyBindings {
        int32_t up, down, left, right, fire, altFire, missile;
    };
    virtual KeyBindings getKeyBindings(int32_t column) const;
    // Everything else that steers and fires a local player's ship: the keyboard speed (0 to 4), the
    // column's joystick and its buttons (complete key codes), the mouse buttons bound to the three
    // actions (0 to 3; others never count), the touch settings and the simultaneous fire.
    struct ControlSettings {
        int32_t keyboardSpeed = 2;
        int32_t joystickIndex = 0;
        int32_t joyFire = 272, joyAltFire = 273, joyMissile = 274;
        int32_t mouseFire = 0, mouseAltFire = 1, mouseMissile = 2;
        int32_t touchRelative = 1;      // 0 the target follows the finger, 1 drags move it
        int32_t touchSensitivity = 1;   // 0 to 4
        int32_t touchFireMode = 0;      // 0 automatic, 1 and 2 a fire button, 3 a second finger
        bool bSimultaneousFire = false;
    };
    // This base gives controls[column] (column 0 or 1).
    virtual ControlSettings getControlSettings(int32_t column) const;
    // The keys this player has collected over all games (the first award counter of the record).
    int32_t getCollectedKeys();
    void addCollectedKey();
    // One second of play with the weapon type in the wave's usage record of the difficulty: the
    // type's seconds, the total seconds, the frame rate and the power level are added.
    virtual void addWeaponSecond(int32_t difficulty, int32_t wave, int32_t weaponType, double fps, int32_t powerLevel);

    // A reading packet over the saved game of the kind, or null when there is none.
    virtual SavePacket* loadSavegamePacket(int32_t kind);
    // Stores the written packet's bytes as the saved game of the kind.
    virtual void saveSavegame(int32_t kind, SavePacket* packet);
    // Removes the saved game of the kind (a damaged one is not offered again).
    virtual void discardSavegame(int32_t kind);
    virtual bool hasSavegame(int32_t kind) const { return saves.count(kind) != 0; }

    // What a game credits at its waves' ends and at its end: the profile record itself (career and
    // per-wave statistics, medal counters, name, id, saved-game flags). This base keeps one in memory.
    virtual ProfileData& record();
    // The show-tips option (on unless the player turned it off).
    virtual bool getTipsSetting() const { return bTips; }
    // Enters the score into the high-score table; the rank (0 to 9) or -1 when it does not enter.
    // This base only remembers the entry and returns highScoreRank.
    virtual int32_t insertHighScore(const UString& name, int32_t score, int32_t level, int32_t difficulty,
                                    int32_t seed);
    // The flag of the saved game of the kind is cleared: the game no longer offers it.
    virtual void forgetSavegame(int32_t kind);
    // Writes what was credited to the player's file (nothing in this base).
    virtual void saveUserData() {}

    // The profile of the current role; else the application's current profile; else defaults.
    static ProfileAccess* current();

    int32_t difficulty = 0;
    bool switches[NUMSWITCHES] = {};
    int32_t shipColour = 0;
    int32_t savedLives = 5;
    int32_t savedPowerLevel = 0;
    bool bWingman = false;
    TipSettings tipSettings;
    ControlSettings controls[2] = {ControlSettings(), secondColumnControls()};
    // Seconds per weapon type (and the total) of every wave and difficulty played with this object.
    std::map<std::pair<int32_t, int32_t>, std::map<int32_t, int32_t>> weaponSeconds;
    std::map<int32_t, std::string> saves;
    bool bTips = true;
    int32_t highScoreRank = -1;
    // The last entry given to insertHighScore (this base).
    struct HighScoreEntry {
        UString name;
        int32_t score = 0, level = 0, difficulty = 0, seed = 0;
    };
    std::vector<HighScoreEntry> highScores;

private:
    static ControlSettings secondColumnControls();
    std::shared_ptr<ProfileData> memoryRecord;   // made on first use
};
