// CurrentProfileAccess: the current profile's fields and saved games.
#include "CurrentProfileAccess.h"

#include "Global.h"
#include "ProfileData.h"
#include "SavePacket.h"

namespace {
// The switch words of the three ship colours.
constexpr int32_t kColourGreen = 17;
constexpr int32_t kColourOrange = 18;
constexpr int32_t kColourBlue = 19;
}  // namespace

// Every accessor calls this, so each one reads the profile that is current at the time of the
// call.
ProfileData& CurrentProfileAccess::profile() { return theApplication->profileManager.getCurrentProfile(); }

int32_t CurrentProfileAccess::getDifficulty() const { return profile().difficulty; }

bool CurrentProfileAccess::getUnlockSwitch(int32_t index) const {
    // An index out of range gives false rather than reading outside unlockEnabled.
    return index >= 0 && index < NUMSWITCHES && profile().unlockEnabled[index] != 0;
}

int32_t CurrentProfileAccess::getShipColour() const {
    const ProfileData& p = profile();
    // Checked green, orange, blue in turn: with orange and blue both on, 2 is returned; with none
    // on, 0.
    if (p.unlockEnabled[kColourGreen]) return 1;
    if (p.unlockEnabled[kColourOrange]) return 2;
    if (p.unlockEnabled[kColourBlue]) return 3;
    return 0;
}

int32_t CurrentProfileAccess::getSavedLives() const { return profile().savedLives; }
void CurrentProfileAccess::setSavedLives(int32_t lives) { profile().savedLives = lives; }
int32_t CurrentProfileAccess::getSavedPowerLevel() const { return profile().savedPowerLevel; }
void CurrentProfileAccess::setSavedPowerLevel(int32_t level) { profile().savedPowerLevel = level; }
// The wingman setting comes from the configuration, not the profile.
bool CurrentProfileAccess::getWingmanSetting() const { return theApplication->configuration.bAllowWingman != 0; }

ProfileAccess::TipSettings CurrentProfileAccess::getTipSettings() const {
    const GameConfiguration& c = theApplication->configuration;
    TipSettings t;
    t.firingMethod = c.firingMethod;
    t.mouseFire = c.mouseFire;
    // Tips use only the first binding column.
    t.keyLeft = c.keyLeft[0];
    t.keyRight = c.keyRight[0];
    t.keyUp = c.keyUp[0];
    t.keyDown = c.keyDown[0];
    t.keyFire = c.keyFire[0];
    t.keyChat = c.keyChat;
    return t;
}

ProfileAccess::KeyBindings CurrentProfileAccess::getKeyBindings(int32_t column) const {
    const GameConfiguration& c = theApplication->configuration;
    // Only column 1 picks the second set; 0, 2 or -1 all give the first.
    const int32_t i = column == 1 ? 1 : 0;
    return {c.keyUp[i], c.keyDown[i], c.keyLeft[i], c.keyRight[i], c.keyFire[i], c.keyAltFire[i], c.keyMissile[i]};
}

ProfileAccess::ControlSettings CurrentProfileAccess::getControlSettings(int32_t column) const {
    const GameConfiguration& c = theApplication->configuration;
    const int32_t i = column == 1 ? 1 : 0;
    ControlSettings s;
    // Keyboard speed, the mouse buttons and the touch settings are shared by both columns; only
    // the joystick entries are per column.
    s.keyboardSpeed = c.keyboardSensitivity;
    s.joystickIndex = c.joystickIndex[i];
    s.joyFire = c.joyFire[i];
    s.joyAltFire = c.joyAltFire[i];
    s.joyMissile = c.joyMissile[i];
    s.mouseFire = c.mouseFire;
    s.mouseAltFire = c.mouseAltFire;
    s.mouseMissile = c.mouseMissile;
    s.touchRelative = c.controlMethod;
    s.touchSensitivity = c.dragSensitivity;
    s.touchFireMode = c.firingMethod;
    s.bSimultaneousFire = c.bSatelliteAutoFire != 0;
    return s;
}

// Loading, saving and discarding are left to the profile itself.
SavePacket* CurrentProfileAccess::loadSavegamePacket(int32_t kind) { return profile().loadSavegamePacket(kind); }
void CurrentProfileAccess::saveSavegame(int32_t kind, SavePacket* packet) { profile().saveSavegame(kind, packet); }
void CurrentProfileAccess::discardSavegame(int32_t kind) { profile().discardSavegame(kind); }

bool CurrentProfileAccess::hasSavegame(int32_t kind) const {
    const ProfileData& p = profile();
    // Only WAVE and PLANET have flags; any other kind reports false.
    return kind == ProfileData::WAVE ? p.hasWaveSave != 0 : (kind == ProfileData::PLANET ? p.hasPlanetSave != 0 : false);
}

ProfileData& CurrentProfileAccess::record() { return profile(); }

int32_t CurrentProfileAccess::insertHighScore(const UString& name, int32_t score, int32_t level, int32_t difficulty,
                                              int32_t seed) {
    // The rank is also kept in lastHighScoreRank.
    const int32_t rank = theApplication->configuration.insertHighScore(name, score, level, difficulty, true, seed);
    theApplication->lastHighScoreRank = rank;
    return rank;
}

void CurrentProfileAccess::forgetSavegame(int32_t kind) {
    ProfileData& p = profile();
    // Only the flag is cleared here, while discardSavegame goes through the profile.
    if (kind == ProfileData::WAVE) p.hasWaveSave = 0;
    if (kind == ProfileData::PLANET) p.hasPlanetSave = 0;
}

void CurrentProfileAccess::saveUserData() { theApplication->saveUserData(); }
void CurrentProfileAccess::addWeaponSecond(int32_t difficultyIndex, int32_t wave, int32_t weaponType, double fps,
                                           int32_t powerLevel) {
    // The usage record lies in the wave's statistics record: seconds per type, the total seconds,
    // then the sums of the frame rate and of the power level.
    if (difficultyIndex < 0 || difficultyIndex >= ProfileData::kDifficulties || wave < 0 ||
        wave >= ProfileData::kWaveSlots || weaponType < 0 || weaponType > 9)
        return;
    // Each call adds one second. Weapon 3 at 60 fps and power 5 adds 1 to counts[3] and
    // counts[10], and adds 60 and 5 to the two sums. Average fps is then values[0] divided by
    // counts[10].
    Stats& usage = profile().waveStats[difficultyIndex][wave];
    usage.reservedCounts[weaponType] += 1;
    usage.reservedCounts[10] += 1;
    usage.reservedValues[0] += fps;
    usage.reservedValues[1] += powerLevel;
}
