// WaveVendingMachine: five shafts of twelve chickens (or shells holding metal chickens) with
// barrier dividers between them, hung from an invisible anchor that glides down and sways. The
// items of a shaft settle into the slots of the survivors every second, so those above a kill
// drop one place.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveVendingMachine : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t COLUMNS = 9;        // shafts at the even columns, dividers between
    static constexpr int32_t SHAFT_ITEMS = 12;
    static constexpr int32_t DIVIDER_BLOCKS = 4;
    static constexpr float SLOT_HEIGHT = 60.0f;   // a shaft's rows are this far apart
    static constexpr float FLOOR = 20.0f;         // the bottom slot above the anchor

    WaveVendingMachine();
    void local_createWave() override;

    // A column's x relative to the anchor: -250 to 250 in eighths of 500.
    static float columnX(int32_t column);
};
