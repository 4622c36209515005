// FormationWave: what the formation wave classes share beside the Wave base: the message classes
// of the base operations a class replaces, each registered under the fixed id the class owns (the
// controller sends the base's calls, which run the same overrides, so these travel only as names
// a peer must know), and the two preparations most of them make.
#pragma once

#include <cstdint>
#include <vector>

#include "GameCall.h"
#include "PathWalker.h"
#include "Wave.h"

class FormationWave {
public:
    template <uint32_t Id>
    using CreateWaveCall = GameCall<Id, 3, &Wave::local_createWaveCall>;
    template <uint32_t Id>
    using PreCreateWaveCall = GameCall<Id, 3, &Wave::local_preCreateWaveCall>;
    template <uint32_t Id>
    using StateChangeCall = GameCall<Id, 3, &Wave::local_onStateChangeCall>;

    // A point of a shared path: its position and its tangent (depth 0).
    struct PathPoint {
        Vector at;
        Vector tangent;
    };
    static void addPoints(PathWalker* walker, const std::vector<PathPoint>& points) {
        for (const PathPoint& p : points) walker->addPoint(p.at, p.tangent);
    }

    // Variant 1 plays on a playfield half as large again; every other variant keeps the scale.
    static void enlargeForVariantOne(Wave* wave) {
        if (wave->variant == 1) wave->playfieldScale = 1.5f;
    }
    // The green ring that tells the players where the formation will leave them room.
    static void showCentreSafeZone(Wave* wave) { wave->showZone(true, Vector(0.0f, 0.0f, 0.0f), 0.0f, 100.0f); }
};
