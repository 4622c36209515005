// WaveZoravarsNChicks2: the playfield zooms out to 1.5. Three invisible anchors wander over the
// left, middle and right; round each a train of ten chickens circles a small loop and a chick's
// saucer rides the anchor, while trains of thirty-two chicks tour the three anchors on a larger
// loop. Each group lets in its next train or saucer only when the one before is gone.
#pragma once

#include "Wave.h"

class WaveZoravarsNChicks2 : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kColumns = 3;
    static constexpr int32_t kTrains = 3;
    static constexpr int32_t kChicksPerTrain = 32;
    static constexpr int32_t kChickensPerTrain = 10;
    static constexpr int32_t kSaucersPerColumn = 3;

    WaveZoravarsNChicks2();
    void local_preCreateWave() override;
    void local_createWave() override;

    // The body frame of chicken n of train e in column c (negative: the skin wraps it).
    static int32_t chickenFrame(int32_t column, int32_t train, int32_t n) { return -4 * column - 2 * train - n; }
};
