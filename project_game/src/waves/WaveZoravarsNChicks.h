// WaveZoravarsNChicks: three invisible anchors wander at random over the left, middle and right
// of the upper half. Each carries a chicken riding on it and a train of four chicks circling it.
// A column's next chicken comes in when its chicken is shot; its next train of four chicks one
// second after the last of the train before is shot. Four chickens and four trains per column.
#pragma once

#include <cstdint>

#include "Wave.h"

class WaveZoravarsNChicks : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kColumns = 3;
    static constexpr int32_t kTrains = 4;
    static constexpr int32_t kChicksPerTrain = 4;
    static constexpr int32_t kChickens = 4;
    static constexpr float kLoopRadius = 60.0f;

    WaveZoravarsNChicks();
    void local_createWave() override;

    // Column c's centre across the playfield: -W/4, 0, W/4.
    static float columnX(int32_t c, float w);
    // Where column c's members wait: above the top edge over the left edge, the centre or the
    // right edge.
    static Vector waitingPoint(int32_t c, float w, float h);
    // Chicken k's body frame: 12, 16, 20, 24.
    static int32_t chickenFrame(int32_t k) { return 12 + 4 * k; }
};
