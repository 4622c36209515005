// ProfileAccess: what a game needs of the current player profile: difficulty, unlockable switches,
// ship colour, saved lives, the wingman option, and the saved games of the two kinds (0 after a
// wave, 1 at the end of a planet). This base keeps everything in memory (tests and tools give one
// to a role); CurrentProfileAccess reads the application's current profile and settings.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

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

    // The profile of the current role; else the application's current profile; else defaults.
    static ProfileAccess* current();

    int32_t difficulty = 0;
    bool switches[NUMSWITCHES] = {};
    int32_t shipColour = 0;
    int32_t savedLives = 5;
    int32_t savedPowerLevel = 0;
    bool bWingman = false;
    // Seconds per weapon type (and the total) of every wave and difficulty played with this object.
    std::map<std::pair<int32_t, int32_t>, std::map<int32_t, int32_t>> weaponSeconds;
    std::map<int32_t, std::string> saves;
};
