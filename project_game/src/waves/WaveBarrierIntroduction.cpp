// WaveBarrierIntroduction: the three fans of blocks, each let out by its own group, and the chicken
// that the last fan lets out after its blocks.
#include "WaveBarrierIntroduction.h"

#include <cmath>

#include "BarrierA1.h"
#include "Devirov.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "QelMath.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveBarrierIntroduction, L"_4b30de1c", 0x4b30de1c, Wave::staticClass(), (qelFactory<WaveBarrierIntroduction, BasicLink>))

namespace {
constexpr const char* kBarrierIntroFunction = "local_createWave";

struct BarrierIntroFan {
    double initialDelay;
    int32_t blocks;
    double halfSpan;    // the arc's half-width as an angle
    float radiusLess;   // the arc's radius is 2.5 hh less this
};
constexpr BarrierIntroFan kBarrierIntroFans[3] = {
    {0.0, 10, 0.5497787296772003, 0.0f},
    {0.1, 9, 0.5105088204145432, 50.0f},
    {0.2, 8, 0.471238911151886, 100.0f},
};
}  // namespace

WaveBarrierIntroduction::WaveBarrierIntroduction() {
    bKillBonus = true;
    introText2 = TXT_WAVEBARRIERINTRODUCTION;
}

float WaveBarrierIntroduction::blockAngle(int32_t fan, int32_t i) {
    // Fans 0 and 2 fill their arc from the left, fan 1 from the right.
    float bracket = 0.0f;
    const float fi = static_cast<float>(i);
    switch (fan) {
    case 0: bracket = 2.0f * fi / 9.0f - 1.0f; break;
    case 1: bracket = 1.0f - fi / 4.0f; break;
    default: bracket = 2.0f * fi / 7.0f - 1.0f; break;
    }
    return static_cast<float>(static_cast<double>(bracket) * kBarrierIntroFans[fan].halfSpan + 4.71238899230957);
}

void WaveBarrierIntroduction::local_createWave() {
    const char* fn = kBarrierIntroFunction;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    // The layout follows the playfield's height only.
    const float entryY = static_cast<float>(1.15 * static_cast<double>(hh));
    GroupDelay* group = nullptr;
    for (int32_t fan = 0; fan < 3; ++fan) {
        const BarrierIntroFan& f = kBarrierIntroFans[fan];
        group = WaveSpawn::spawn<GroupDelay>(fn, [&](GroupDelay* g) { g->construct(f.initialDelay, 0.3, 0.3); });
        WaveSpawn::toEnemyLayer(group);
        const float r = 2.5f * hh - f.radiusLess;
        for (int32_t i = 0; i < f.blocks; ++i) {
            BarrierA1* block =
                WaveSpawn::spawn<BarrierA1>(fn, [](BarrierA1* b) { b->construct(nullptr, 1.0f, 1.0f, 0.0f, 0.0f); });
            block->setNonEssential();
            block->navigator->setOrientationMode(5);
            const float theta = blockAngle(fan, i);
            const Vector heading(std::cos(theta), std::sin(theta), 0.0f);
            block->navigator->addMotion(WaveSpawn::curve(
                fn, true, 0.5f,
                {{Vector(0.0f, entryY, 0.0f), Vector(0.0f, -200.0f, 0.0f)},
                 {Vector(r * heading.x, 2.0f * hh + r * heading.y, 0.0f), Vector(200.0f * heading.x, 200.0f * heading.y, 0.0f)}}));
            group->sendAddMember(block);
        }
    }
    // The chicken comes out of the last fan's group after its blocks.
    Devirov* chicken = WaveSpawn::enemy<Devirov>(fn);
    group->sendAddMember(chicken);
    chicken->setGazeMode(1);
    chicken->setSkinStyle(0, 8);
    chicken->navigator->setOrientationMode(1);
    chicken->navigator->setLoop(2);
    chicken->navigator->jumpTo(nullptr, Vector(0.0f, entryY, 0.0f), 0.0f, -QEL_PI_2);
    chicken->navigator->addMotion(WaveSpawn::randomPoint(fn, 200.0f, -0.8f, 0.8f, 0.8f, 0.0f, 200.0f));
}
