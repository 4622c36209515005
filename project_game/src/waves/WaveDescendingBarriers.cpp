// WaveDescendingBarriers: the release group, the walls with their descent and removal, and per
// wall the gap and the wave's phase drawn from the shared generator before its slots are filled.
#include "WaveDescendingBarriers.h"

#include <cmath>
#include <cstdlib>

#include "BarrierA1.h"
#include "BarrierA2.h"
#include "BarrierA3.h"
#include "Devirov.h"
#include "EggshellCoin.h"
#include "EnemyGroup.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "QelMath.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveDescendingBarriers, L"_6ae860c1", 0x6ae860c1, Wave::staticClass(), (qelFactory<WaveDescendingBarriers, BasicLink>))

namespace {
constexpr const char* kDescendingFunction = "local_createWave";
constexpr int32_t kDescendingWalls = 8;
// Slot positions are spread over i / 7, so this count and the divisor 7 below have to change
// together.
constexpr int32_t kDescendingSlots = 8;

template <class Block>
Enemy* descendingBlock() {
    // All three block kinds are built with the same construct arguments; only the template type
    // differs.
    return WaveSpawn::spawn<Block>(kDescendingFunction,
                                   [](Block* b) { b->construct(nullptr, 10.0f, 1.0f, 0.0f, -QEL_PI_2); });
}
}  // namespace

WaveDescendingBarriers::WaveDescendingBarriers() {
    bKillBonus = true;
    introText2 = TXT_WAVEDESCENDINGBARRIERS;
}

int32_t WaveDescendingBarriers::slotKind(int32_t slot, int32_t gap) {
    // The distance from the gap is capped at 3. For example, gap 3 gives slots 0..7 the kinds 3,
    // 2, 1, 0, 1, 2, 3, 3.
    const int32_t d = std::abs(gap - slot);
    return d > 3 ? 3 : d;
}

void WaveDescendingBarriers::local_createWave() {
    const char* fn = kDescendingFunction;
    const PlayRect rect = controller()->getPlayfieldRect();
    const float hw = (rect.right - rect.left) * 0.5f;
    const float hh = (rect.top - rect.bottom) * 0.5f;
    NetRandom& shared = THEROLE->netRandom;

    // The walls are released 3 s apart.
    GroupDelay* release = WaveSpawn::spawn<GroupDelay>(fn, [](GroupDelay* g) { g->construct(0.0, 3.0, 3.0); });
    WaveSpawn::toEnemyLayer(release);
    for (int32_t m = 0; m < kDescendingWalls; ++m) {
        EnemyGroup* wall = WaveSpawn::enemy<EnemyGroup>(fn);
        release->sendAddMember(wall);
        wall->navigator->setOrientationMode(5);
        // Each wall starts at 1.15 half-heights, which is above the top edge.
        wall->navigator->jumpTo(nullptr, Vector(0.0f, static_cast<float>(1.15 * static_cast<double>(hh)), 0.0f), 0.0f, 0.0f);
        NavMotionPoint* descent = WaveSpawn::point(
            fn, Vector(0.0f, static_cast<float>(static_cast<double>(hh) * 1.15 * -1.1), 0.0f), 0.0f);
        descent->setBlend(1, 0.1f);
        descent->setDuration(10.0);
        wall->navigator->addMotion(descent);
        // The removal motion follows the descent, so a wall is removed once it has gone below the
        // playfield.
        wall->navigator->addMotion(WaveSpawn::removal(fn));

        // The end slots are never the gap.
        const int32_t gap = shared.getI(6) + 1;
        // Every wall takes exactly two draws from the shared generator, the gap first and then the
        // phase, whichever variant is running.
        const float phase = shared.getF(M_2PI);
        for (int32_t i = 0; i < kDescendingSlots; ++i) {
            const float t = static_cast<float>(i) / 7.0f;
            const float a = 50.0f - hw, b = hw - 50.0f;
            // x runs from 50 - hw at slot 0 to hw - 50 at slot 7, in seven equal steps.
            const float x = a + t * (b - a);
            const float theta = M_2PI * t + phase;
            // Across the wall, theta covers one full turn of 2π, so the wall forms one whole
            // cosine period of amplitude 25, shifted by the drawn phase.
            const float y = 25.0f * std::cos(theta);
            // The skin frame rises with the slot, truncated to an integer. Slot 0 gets 0, slot 3
            // gets 20 (48 * 3 / 7 = 20.57) and slot 7 gets 48.
            const int32_t frame = static_cast<int32_t>(48.0f * t);
            switch (slotKind(i, gap)) {
            case 0:
                if (variant == 0) {
                    Devirov* chicken = WaveSpawn::enemy<Devirov>(fn);
                    chicken->setGazeMode(2);
                    chicken->setSkinStyle(0, frame);
                    chicken->navigator->setOrientationMode(0);
                    chicken->navigator->jumpTo(wall, Vector(x, y, 0.0f), 0.0f, 0.0f);
                    wall->sendAddMember(chicken);
                } else {
                    EggshellCoin* shell =
                        WaveSpawn::spawn<EggshellCoin>(fn, [](EggshellCoin* s) { s->construct(0, 0.75f); });
                    shell->navigator->jumpTo(wall, Vector(x, y, 0.0f), 0.0f, 0.0f);
                    // The chicken rides inside; only the shell is on the wall.
                    Devirov* chicken = WaveSpawn::enemy<Devirov>(fn);
                    shell->setContainedEnemy(chicken);
                    chicken->setSkinStyle(0, frame);
                    chicken->setGazeMode(2);
                    chicken->navigator->setOrientationMode(1);
                    chicken->navigator->setLoop(2);
                    chicken->navigator->addMotion(WaveSpawn::randomPoint(fn, 100.0f, -0.8f, 0.8f, 0.8f, -0.5f, 200.0f));
                    wall->sendAddMember(shell);
                }
                break;
            default: {
                const int32_t kind = slotKind(i, gap);
                Enemy* block = kind == 1 ? descendingBlock<BarrierA1>()
                             : kind == 2 ? descendingBlock<BarrierA2>()
                                         : descendingBlock<BarrierA3>();
                // Each block leans along the slope of the wave.
                block->navigator->jumpTo(wall, Vector(x, y, 0.0f), 0.0f, -0.25f * std::sin(theta));
                wall->sendAddMember(block);
                break;
            }
            }
        }
    }
}
