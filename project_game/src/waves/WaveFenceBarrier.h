// WaveFenceBarrier: a heavy barrier block, the hub, roams a band near the bottom while five rows
// of enemies (1, 3, 5, 7 and 9: chicks, then chickens, then shells holding chickens) roam the top,
// each row only once the one before is gone; every member is fenced to the hub by a beam that
// flashes on for a second in every four. The hub is non-essential.
#pragma once

#include "Wave.h"

class WaveFenceBarrier : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kRows = 5;
    static constexpr float kZoneRadius = 150.0f;

    WaveFenceBarrier();
    void local_preCreateWave() override;
    void local_createWave() override;
    // The fence inset of member j of a row: chicks, chickens, shells.
    static float insetOf(int32_t member) { return member <= 2 ? 25.0f : (member <= 5 ? 35.0f : 50.0f); }
};
