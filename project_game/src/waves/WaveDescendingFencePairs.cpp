// WaveDescendingFencePairs: the release group, the rows with their columns, chickens, curves and
// fences.
#include "WaveDescendingFencePairs.h"

#include <cmath>

#include "Devirov.h"
#include "EnemyGroup.h"
#include "Fence.h"
#include "FormationWave.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "WaveSpawn.h"
#include "ZoravarMetal.h"

QEL_IMPLEMENT_CLASS(WaveDescendingFencePairs, L"_6a14a7c7", 0x6a14a7c7, Wave::staticClass(),
                    (qelFactory<WaveDescendingFencePairs, BasicLink>))

namespace {
constexpr const char* kFencePairsFunction = "local_createWave";
// This sizes the column and chicken arrays for the largest row, three armoured chickens.
constexpr int32_t kMostPerRow = 3;
}  // namespace

WaveDescendingFencePairs::WaveDescendingFencePairs() {
    bKillBonus = true;
    introText2 = TXT_WAVEDESCENDINGFENCEPAIRS;
}

void WaveDescendingFencePairs::local_preCreateWave() {
    Wave::local_preCreateWave();
    // The base setup runs first and the variant-one enlargement after it.
    FormationWave::enlargeForVariantOne(this);
}

void WaveDescendingFencePairs::local_createWave() {
    const char* fn = kFencePairsFunction;
    NetRandom& shared = THEROLE->netRandom;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    const bool metal = variant != 0;
    // A row has k chickens and k - 1 fences: two chickens and one fence, or three chickens and two
    // fences when metal.
    const int32_t k = metal ? 3 : 2;
    const float top = static_cast<float>(1.2 * static_cast<double>(hh));
    // Rows are born and ended at 1.2 half-heights beyond the top and bottom edges.
    const float bottom = static_cast<float>(-1.2 * static_cast<double>(hh));

    GroupDelay* release = WaveSpawn::spawn<GroupDelay>(fn, [](GroupDelay* g) { g->construct(0.0, 1.0, 2.0); });
    WaveSpawn::toEnemyLayer(release);
    for (int32_t m = 0; m < kRows; ++m) {
        EnemyGroup* row = WaveSpawn::enemy<EnemyGroup>(fn);
        release->sendAddMember(row);
        // Neighbouring columns at least 0.4 of the half-width apart, so a fence is never born short.
        float x[kMostPerRow];
        x[0] = shared.getF(1.8f) - 0.9f;
        for (int32_t c = 1; c < k; ++c) {
            do {
                x[c] = shared.getF(1.8f) - 0.9f;
            } while (static_cast<double>(std::fabs(x[c] - x[c - 1])) < 0.4);
        }
        Devirov* hens[kMostPerRow] = {};
        for (int32_t j = 1; j <= k; ++j) {
            // The speed draw comes before the chicken is spawned. The curve then runs at v + 50.
            const float v = shared.getF(150.0f);
            Devirov* hen = metal ? WaveSpawn::enemy<ZoravarMetal>(fn) : WaveSpawn::enemy<Devirov>(fn);
            hen->setSkinStyle(metal ? 1 : 0, 24);
            hen->setGazeMode(2);
            row->sendAddMember(hen);
            // Chicken j moves from column j - 1 to column j, and the last chicken wraps to column
            // 0. For k = 2 the two chickens swap columns; for k = 3 they run 0→1, 1→2 and 2→0.
            const float toX = x[j < k ? j : 0] * hw;
            hen->navigator->addMotion(WaveSpawn::curve(
                fn, false, v + 50.0f,
                {{Vector(x[j - 1] * hw, top, 0.0f), Vector(0.0f, -hh, 0.0f)}, {Vector(toX, bottom, 0.0f), Vector(0.0f, -hh, 0.0f)}}));
            hen->navigator->addMotion(WaveSpawn::wait(fn, 3.0));
            // After reaching the bottom, a chicken waits 3 s and is then removed.
            hen->navigator->addMotion(WaveSpawn::removal(fn));
            hens[j - 1] = hen;
        }
        for (int32_t c = 1; c < k; ++c) {
            Fence* fence = WaveSpawn::spawn<Fence>(
                fn, [&](Fence* f) { f->construct(hens[c - 1], hens[c], 35.0f, 999.0, 1.0, 0.0, 1.0f); });
            row->sendAddMember(fence);
        }
    }
}
