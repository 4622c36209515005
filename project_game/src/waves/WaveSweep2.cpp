// WaveSweep2: the six still loops and one release group per line whose members run their loop
// over and over. No random draws.
#include "WaveSweep2.h"

#include "Chick.h"
#include "Devirov.h"
#include "FormationWave.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "PathWalker.h"
#include "UfoSaucerChick.h"
#include "WaveSpawn.h"

// Builds six still, open loops, each of five path points that start and finish at the same spot
// above the top edge. Each line of eight is released by its own GroupDelay, whose first construct
// argument grows by 0.125 per line. Every member follows its line's loop at loopSpeed.
// sweep2Member picks chickens in variant 0, and otherwise a saucer wherever (j + k) is a multiple
// of four and a chick elsewhere.
QEL_IMPLEMENT_CLASS(WaveSweep2, L"_920eea29", 0x920eea29, Wave::staticClass(), (qelFactory<WaveSweep2, BasicLink>))

using WaveSweep2PreCreateCall = FormationWave::PreCreateWaveCall<0x277c265a>;
using WaveSweep2CreateCall = FormationWave::CreateWaveCall<0xd7f7c5b3>;
GAME_REGISTER_CALL(WaveSweep2PreCreateCall)
GAME_REGISTER_CALL(WaveSweep2CreateCall)

namespace {
constexpr const char* kWaveSweep2Function = "local_createWave";

Enemy* sweep2Member(int32_t variant, int32_t j, int32_t k) {
    if (variant == 0) {
        Devirov* chicken = WaveSpawn::enemy<Devirov>(kWaveSweep2Function);
        chicken->setSkinStyle(0, (2 * j) % 8);
        chicken->setGazeMode(2);
        return chicken;
    }
    if ((j + k) % 4 == 0) {
        UfoSaucerChick* saucer = WaveSpawn::enemy<UfoSaucerChick>(kWaveSweep2Function);
        saucer->navigator->setOrientationMode(2);
        return saucer;
    }
    return WaveSpawn::enemy<Chick>(kWaveSweep2Function);
}
}  // namespace

WaveSweep2::WaveSweep2() { introText2 = TXT_WAVESWEEP2; }

void WaveSweep2::local_preCreateWave() {
    Wave::local_preCreateWave();
    FormationWave::enlargeForVariantOne(this);
    FormationWave::showCentreSafeZone(this);
}

std::vector<WaveSweep2::PathPoint> WaveSweep2::loop(int32_t i, float d, float w, float h, float s) {
    // f runs from 0 to 5/6 over the six loops. Loop 0 with d = 1 starts at (−w, 1.15·h), passes
    // (0.5·w, 0), bottoms at (0, −h), passes (−w, 0) and returns to its start. By loop 5 the top
    // sits at x = 0.67·w and the bottom only reaches −0.58·h.
    const float f = static_cast<float>(i) / 6.0f;
    const Vector top(d * w * (2.0f * f - 1.0f), 1.15f * h, 0.0f);
    return {{top, Vector(0.0f, -s * (200.0f - 100.0f * f), 0.0f)},
            {Vector(d * w * (0.5f + 0.5f * f), 0.0f, 0.0f), Vector(0.0f, -s * (100.0f + 100.0f * f), 0.0f)},
            {Vector(0.0f, -h * (1.0f - 0.5f * f), 0.0f), Vector(-d * s * (200.0f - 100.0f * f), 0.0f, 0.0f)},
            {Vector(-d * w * (1.0f - 0.5f * f), 0.0f, 0.0f), Vector(0.0f, s * (200.0f - 100.0f * f), 0.0f)},
            {top, Vector(0.0f, s * (100.0f + 100.0f * f), 0.0f)}};
}

void WaveSweep2::local_createWave() {
    float w = 0.0f, h = 0.0f;
    playfieldHalves(w, h);
    // d mirrors every x value and horizontal handle, so the loop runs the other way round.
    const float d = variant == 0 ? 1.0f : -1.0f;
    PathWalker* loops[LINES];
    for (int32_t i = 0; i < LINES; ++i) {
        loops[i] = WaveSpawn::spawn<PathWalker>(kWaveSweep2Function, [](PathWalker* p) { p->setMotion(0, 0.0f, 0.0f); });
        WaveSpawn::toPathLayer(loops[i]);
        FormationWave::addPoints(loops[i], loop(i, d, w, h, playfieldScale));
    }
    const float v = loopSpeed(variant);
    for (int32_t j = 0; j < LINES; ++j) {
        GroupDelay* line = WaveSpawn::spawn<GroupDelay>(kWaveSweep2Function, [&](GroupDelay* g) { g->construct(j * 0.125, 0.25, 0.25); });
        WaveSpawn::toEnemyLayer(line);
        for (int32_t k = 0; k < MEMBERS; ++k) {
            Enemy* member = sweep2Member(variant, j, k);
            line->sendAddMember(member);
            // One loop, run again each time it ends; it ends where it begins.
            member->navigator->setLoop(1);
            member->navigator->addMotion(WaveSpawn::follow(kWaveSweep2Function, loops[j], 1, 0.0f, 1.0f, v));
        }
    }
}
