// SteppedLane: the shared draws of a lane that crosses the playfield with one vertical step: a
// column within 0.8 of the half-width, an entry height and an exit height from half a half-height
// below the centre to 0.9 above it, the exit redrawn until it lies at least 0.2 half-heights from
// the entry. Every peer draws them in this order from the shared generator.
#pragma once

#include <cmath>

#include "NetRandom.h"

struct SteppedLane {
    float column = 0.0f;
    float entryY = 0.0f;
    float exitY = 0.0f;

    static SteppedLane draw(NetRandom& shared, float hw, float hh) {
        SteppedLane lane;
        lane.column = shared.getF(1.6f * hw) - 0.8f * hw;
        lane.entryY = shared.getF(1.4f * hh) - 0.5f * hh;
        do {
            lane.exitY = shared.getF(1.4f * hh) - 0.5f * hh;
        } while (std::fabs(lane.entryY - lane.exitY) < 0.2f * hh);
        return lane;
    }
};
