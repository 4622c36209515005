// WaveEnemyCrossing: fifteen trains, one every 3 s, cross the playfield from alternate sides: a
// chicken's saucer leads one to nine chicks in at one height to a random column, up or down it to
// a second height and out on the far side. Members not shot are removed at the end of their
// crossing (no kill); the wave offers the kill bonus.
#pragma once

#include "Vector.h"
#include "Wave.h"

class WaveEnemyCrossing : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kTrains = 15;
    static constexpr double kTrainGap = 3.0;
    static constexpr double kMemberGap = 0.5;
    static constexpr float kCrossingRate = 0.125f;   // an eighth of the path a second: 8 s a crossing

    WaveEnemyCrossing();
    void local_createWave() override;

    // The four corners of train i's crossing: in from outside the entry side at height yA, to the
    // column, to height yB, out past the far side. Even trains enter from the right.
    struct Crossing {
        Vector points[4];
        float side;   // +1 for odd trains (entering from the left), -1 for even ones
    };
    static Crossing crossing(int32_t train, float column, float entryY, float exitY, float halfWidth);
};
