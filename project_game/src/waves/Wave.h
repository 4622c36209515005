// Wave: the base of every wave class: the settings the controller reads when it prepares a wave
// (intro lines, playfield scale, travel direction, starfield speed, music, boss and kill-bonus
// flags), the wave's calls (variant, preparation, creation, end, script states, the zone marker),
// the default end-of-wave test and the end-of-wave clean-up. A wave owns nothing it creates: its
// enemies and paths live in the controller's layers.
#pragma once

#include <cstdint>

#include "QelBase.h"
#include "TextUtils.h"
#include "Vector.h"

class GameController;

class Wave : public QelBase {
    QEL_DECLARE_CLASS()
public:
    // The music values the waves use (the controller's music enum).
    static constexpr int32_t MUSIC_BOSSFIGHT = 5;
    static constexpr int32_t MUSIC_EGGCANNON = 6;
    // Variants run 0..7; a peer's call with any other is refused.
    static constexpr int32_t kMaxVariant = 7;

    Wave();
    ~Wave() override;

    void netSerializeChildren(Packet* packet) override;
    void onStateChange() override;

    virtual bool isWaveOver();
    virtual void local_setVariant(int32_t value);
    virtual void local_onStateChange();
    virtual void local_preCreateWave();
    virtual void local_createWave();
    virtual void local_endWave();

    // The calls (flags 3, except the zone: clients only).
    void setVariant(int32_t value);
    void preCreateWave();
    void createWave();
    void endWave();
    void showZone(bool safe, Vector position, float depth, float radius);
    // A script state that takes effect after the delay on every peer (then local_onStateChange).
    void setStateDelayed(int32_t newState, double delaySeconds);

    // Call handlers (the virtual operations above do the work).
    void local_setVariantCall(int32_t value) { local_setVariant(value); }
    void local_onStateChangeCall() { local_onStateChange(); }
    void local_preCreateWaveCall() { local_preCreateWave(); }
    void local_createWaveCall() { local_createWave(); }
    void local_endWaveCall() { local_endWave(); }
    void local_showZone(Vector position, float radius, bool safe);

    bool isBossWave() const { return bBoss; }
    // The kill bonus the wave pays each player, as a count of enemies: the counted enemies killed
    // when the wave offers the bonus, nothing was forfeited and every counted enemy created was
    // killed by a player; -1 when it pays none. Enemies that left the screen or that a group ended
    // without a killer are not kills, so they cost the bonus.
    int32_t killBonusCount(int32_t countedCreated, int32_t countedKilledByPlayers) const;
    // The text of intro line 1 when it shows the wave number (WAVEX with the index + 1).
    static UString waveNumberLine(int32_t waveIndex);
    // The C++ class name, for the log: the registry knows most waves only by their ids.
    UString typeName() const;

    int32_t introText1 = 0;
    int32_t introText2 = 0;
    int32_t introText3 = 0;
    bool bKillBonus = false;
    bool bKillBonusLost = false;
    bool bBoss = false;
    float playfieldScale = 1.0f;
    float scrollSpeed = 0.0f;
    float travelAngle = 1.5707964f;
    int32_t music = 0;
    int32_t variant = 0;

protected:
    // The controller of the current game (fatal when there is none: waves only run inside one).
    static GameController* controller();
    // The half-width and half-height of the playfield as the controller reports it now.
    static void playfieldHalves(float& hw, float& hh);
};
