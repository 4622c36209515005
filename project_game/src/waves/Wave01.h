// Wave01: the plainest formation: 32 chickens swoop down from above the screen into an 8 x 4
// grid, and the whole grid then sways along a closed loop for ever. No index of the game's
// sequence plays it; it is made through the class registry.
#pragma once

#include <cstdint>

#include "Wave.h"

class Wave01 : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kColumns = 8;
    static constexpr int32_t kRows = 4;

    void local_preCreateWave() override;
    void local_createWave() override;

    // Column F's offset from the master anchor (-250 to 250) and row i's height (220 down to 20).
    static float columnX(int32_t f) { return static_cast<float>(f) / 7.0f * 500.0f - 250.0f; }
    static float rowY(int32_t i) { return static_cast<float>(i) / -3.0f * 200.0f + 220.0f; }
};
