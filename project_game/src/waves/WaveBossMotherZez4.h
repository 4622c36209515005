// WaveBossMotherZez4: the boss wave of the third planet: an egg cannon passes by unharmed, then the
// mother hen's egg comes in, the title lines change and the view zooms in. The script's position is
// the wave's state, sent with the wave, so a peer joining mid-fight knows it; the wave ends with the
// yolk, in the final state.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveBossMotherZez4 : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveBossMotherZez4();
    void local_preCreateWave() override;
    // The script's states: the mother hen comes, the titles change, the fight (final).
    enum Script : int32_t { STATE_MOTHERHEN = 1, STATE_TITLES = 2, STATE_FIGHT = 3 };
    static constexpr double MOTHERHENDELAY = 9.5;
    static constexpr double TITLESDELAY = 3.0;

    void netSerializeChildren(Packet* packet) override;
    bool isWaveOver() override;
    void local_onStateChange() override;
    void local_createWave() override;
};
