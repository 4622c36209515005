// WaveFenceGrid: the release group and the rows with their chickens, lines, row fences and the
// links to the row before.
#include "WaveFenceGrid.h"

#include "Devirov.h"
#include "EnemyGroup.h"
#include "Fence.h"
#include "FormationWave.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "QelMath.h"
#include "WaveSpawn.h"
#include "ZoravarMetal.h"

QEL_IMPLEMENT_CLASS(WaveFenceGrid, L"_a82aab7a", 0xa82aab7a, Wave::staticClass(), (qelFactory<WaveFenceGrid, BasicLink>))

namespace {
constexpr const char* kFenceGridFunction = "local_createWave";
}

WaveFenceGrid::WaveFenceGrid() {
    bKillBonus = true;
    introText2 = TXT_WAVEFENCEGRID;
}

void WaveFenceGrid::local_preCreateWave() {
    Wave::local_preCreateWave();
    FormationWave::enlargeForVariantOne(this);
}

void WaveFenceGrid::local_createWave() {
    const char* fn = kFenceGridFunction;
    NetRandom& shared = THEROLE->netRandom;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    const bool metal = variant != 0;
    const int32_t columns = columnsOf(variant);
    const float linkInset = metal ? 50.0f : 35.0f;
    // The 1.8 hw width is divided among the columns.
    const float spacing = static_cast<float>(static_cast<double>(hw) * 1.8 / columns);
    // Chickens start at 1.6 hh above the centre and fly to 1.6 hh below it, then are removed.
    const float startY = static_cast<float>(1.6 * static_cast<double>(hh));
    const float endY = static_cast<float>(-1.6 * static_cast<double>(hh));
    // Unlike in WaveFenceBarrier, these fences are members of the row group.
    auto fenceBetween = [&](EnemyGroup* row, Devirov* a, Devirov* b, float inset) {
        Fence* fence = WaveSpawn::spawn<Fence>(fn, [&](Fence* f) { f->construct(a, b, inset, 999.0, 1.0, 0.0, 1.0f); });
        row->sendAddMember(fence);
    };

    // Rows are released 2 s apart.
    GroupDelay* release = WaveSpawn::spawn<GroupDelay>(fn, [](GroupDelay* g) { g->construct(0.0, 2.0, 2.0); });
    WaveSpawn::toEnemyLayer(release);
    // The slots are never cleared: a short row leaves the chickens of the row before in its
    // upper slots, and the last row's second row fence reaches one of them.
    Devirov* current[kSlots] = {};
    Devirov* previous[kSlots] = {};
    for (int32_t i = 0; i < kRows; ++i) {
        EnemyGroup* row = WaveSpawn::enemy<EnemyGroup>(fn);
        release->sendAddMember(row);
        const int32_t n = rowSize(columns, i);
        for (int32_t j = 0; j < n; ++j) {
            const float jx = shared.getF(spacing);
            const float jy = shared.getF(2.0f);
            Devirov* hen = metal ? WaveSpawn::enemy<ZoravarMetal>(fn) : WaveSpawn::enemy<Devirov>(fn);
            hen->setSkinStyle(metal ? 1 : 0, i + 24);
            hen->setGazeMode(2);
            // Slot j's centred place is shifted by jx - 0.5 spacing, which is jitter in [-0.5,
            // 0.5) spacing. For example, with n = 4 and spacing 100, slot 0 lies at -150 ± 50.
            const float x = (static_cast<float>(j) - static_cast<float>(n) / 2.0f + 0.5f) * spacing + jx - 0.5f * spacing;
            // The vertical jitter falls in [-hh/6, hh/6).
            const float yOffset = (jy - 1.0f) * hh / 6.0f;
            row->sendAddMember(hen);
            hen->navigator->jumpTo(nullptr, Vector(x, startY + yOffset, 0.0f), 0.0f, QEL_PI_2);
            NavMotionLine* line = WaveSpawn::spawn<NavMotionLine>(
                fn, [&](NavMotionLine* l) { l->setTarget(false, 100.0f, Vector(x, endY, 0.0f), 0.0f); });
            hen->navigator->addMotion(line);
            hen->navigator->addMotion(WaveSpawn::removal(fn));
            current[j] = hen;
        }
        fenceBetween(row, current[0], current[1], 35.0f);
        fenceBetween(row, current[1], current[2], 35.0f);
        for (int32_t j = 0; j < n; ++j) {
            if (!previous[j]) continue;
            // A link draw is taken only for slots the row before filled. Each such slot has a 90%
            // chance of a fence to the chicken there.
            if (shared.getF(1.0f) < 0.9f) fenceBetween(row, current[j], previous[j], linkInset);
        }
        // All slots are copied, not just the first n.
        for (int32_t s = 0; s < kSlots; ++s) previous[s] = current[s];
    }
}
