// WaveBossSuperChickA: the first boss wave. A lone astronaut opens it; once the enemy layer is
// empty a short interlude (a speech bubble, a jingle, a shake, a zoom-out and the boss's cry)
// brings in the super chick, and the boss music follows. The script's position is the wave's
// state, replicated with it; only the server moves it on from the astronaut, and the wave cannot
// end before the script's last state.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveBossSuperChickA : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveBossSuperChickA();
    void local_preCreateWave() override;
    enum State : int32_t {
        STATE_ASTRONAUT = 1,
        STATE_QUIET = 2,
        STATE_BUBBLE = 3,
        STATE_CRY = 4,
        STATE_BOSS = 5,
        STATE_MUSIC = 6,
        STATE_FIGHT = 7
    };

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    bool isWaveOver() override;
    void local_onStateChange() override;
    void local_createWave() override;

    // The satellite reminder shows only with hints on in a solo game, with a satellite docked on
    // the ship and the ship steered by the mouse.
    // A script state a peer may hold (0 before the wave starts); any other is refused with a log line.
    static bool acceptsState(int32_t value);
    static bool satelliteHintWanted(bool bHintsOn, bool bSolo, bool bDocked, int32_t inputMode);

private:
    void createAstronaut();
    void createBoss();
    void showSatelliteHint();
};
