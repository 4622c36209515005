// WaveToDo2: a wave no index plays. Two stages, of four and then five pairs: a saucer high up and a
// heavy block below the centre line, joined by a blinking fence, drifting side to side together.
// The second stage comes once the first is wholly gone, its blocks included.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveToDo2 : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t FIRST_STAGE = 4;
    static constexpr int32_t SECOND_STAGE = 5;

    WaveToDo2();
    void local_preCreateWave() override;
    void local_createWave() override;
};
