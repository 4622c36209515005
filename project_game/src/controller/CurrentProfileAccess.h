// CurrentProfileAccess: the game's view of the application's current player profile and settings:
// difficulty, the 20 switch words, the ship colour flags, saved lives, the wingman option and the
// two saved-game files beside the profile file. Reads the application object on every call, so a
// change of profile is seen at once.
#pragma once

#include "ProfileAccess.h"

class ProfileData;

class CurrentProfileAccess : public ProfileAccess {
public:
    int32_t getDifficulty() const override;
    bool getUnlockSwitch(int32_t index) const override;
    int32_t getShipColour() const override;
    int32_t getSavedLives() const override;
    void setSavedLives(int32_t lives) override;
    int32_t getSavedPowerLevel() const override;
    void setSavedPowerLevel(int32_t level) override;
    bool getWingmanSetting() const override;
    TipSettings getTipSettings() const override;
    KeyBindings getKeyBindings(int32_t column) const override;
    ControlSettings getControlSettings(int32_t column) const override;
    SavePacket* loadSavegamePacket(int32_t kind) override;
    void saveSavegame(int32_t kind, SavePacket* packet) override;
    void discardSavegame(int32_t kind) override;
    bool hasSavegame(int32_t kind) const override;
    ProfileData& record() override;
    int32_t insertHighScore(const UString& name, int32_t score, int32_t level, int32_t difficulty,
                            int32_t seed) override;
    void forgetSavegame(int32_t kind) override;
    void saveUserData() override;
    void addWeaponSecond(int32_t difficulty, int32_t wave, int32_t weaponType, double fps, int32_t powerLevel) override;

private:
    static ProfileData& profile();
};
