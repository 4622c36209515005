// PlayerListTargets: the invisible navigation stop of the players screen's name list: one pointer
// target per profile in use, at the left end of its row, so keys and pads walk the rows like items.
#pragma once

#include "SelectableRenderable.h"

class PlayerListTargets : public SelectableRenderable {
public:
    // The rows: row 0 centred at this height, each further one this much lower, starting here.
    static constexpr float kFirstRowY = 135.0f;
    static constexpr float kRowStep = 30.0f;
    static constexpr float kRowLeft = -150.0f;

    PlayerListTargets();
    ~PlayerListTargets() override;

    Vector getPointerTarget(int32_t index) override;
};
