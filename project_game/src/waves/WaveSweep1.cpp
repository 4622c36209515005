// WaveSweep1: the sixteen still arcs, one release group per line, and each member's cycle of four
// sweeps and four pauses. No random draws.
#include "WaveSweep1.h"

#include "Devirov.h"
#include "FormationWave.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "PathWalker.h"
#include "WaveSpawn.h"
#include "ZoravarMetal.h"

// Builds eight still, open arcs each way, across and up. Each line of eight chickens repeats a
// cycle: its own across arc, then its own up arc, then the partner line's across and up arcs run
// in reverse, with a one-second wait after each. Each line is a GroupDelay whose first construct
// argument grows by 0.125 per line.
QEL_IMPLEMENT_CLASS(WaveSweep1, L"_920eea28", 0x920eea28, Wave::staticClass(), (qelFactory<WaveSweep1, BasicLink>))

using WaveSweep1PreCreateCall = FormationWave::PreCreateWaveCall<0x8434b899>;
using WaveSweep1CreateCall = FormationWave::CreateWaveCall<0xa7046852>;
GAME_REGISTER_CALL(WaveSweep1PreCreateCall)
GAME_REGISTER_CALL(WaveSweep1CreateCall)

namespace {
constexpr const char* kWaveSweep1Function = "local_createWave";

// The half an arc takes (-1 lower or left, +1 upper or right) and its spread across that half;
// the two halves' spreads interleave.
float sweepSide(int32_t i) { return i <= 3 ? -1.0f : 1.0f; }
// i = 0–3 give 0, 0.29, 0.57, 0.86 and i = 4–7 give 0.14, 0.43, 0.71, 1.0, so the arcs of the two
// halves step outward in turns.
float sweepSpread(int32_t i) {
    const float f = 2.0f * static_cast<float>(i) / 7.0f;
    return i <= 3 ? f : f - 1.0f;
}

PathWalker* sweepArc(const std::vector<WaveSweep1::PathPoint>& points) {
    // Speed 0 and no closePath leave the arc still and open, and the chickens run it end to end by
    // parameter.
    PathWalker* arc = WaveSpawn::spawn<PathWalker>(kWaveSweep1Function, [](PathWalker* w) { w->setMotion(0, 0.0f, 0.0f); });
    WaveSpawn::toPathLayer(arc);
    FormationWave::addPoints(arc, points);
    return arc;
}
}  // namespace

WaveSweep1::WaveSweep1() { introText2 = TXT_WAVESWEEP1; }

void WaveSweep1::local_preCreateWave() {
    Wave::local_preCreateWave();
    FormationWave::enlargeForVariantOne(this);
    FormationWave::showCentreSafeZone(this);
}

std::vector<WaveSweep1::PathPoint> WaveSweep1::acrossArc(int32_t i, float w, float h) {
    const float sigma = sweepSide(i), f = sweepSpread(i);
    // Ends and middle both move outward with f. Arc 0 has its ends at −0.05·h and its middle at
    // −0.5·h; arc 7 has its ends at 0.5·h and its middle at h.
    const float ends = sigma * (0.05f * h + 0.45f * h * f);
    return {{Vector(-1.1f * w, ends, 0.0f), Vector(w / 2.0f, 0.0f, 0.0f)},
            {Vector(0.0f, sigma * (0.5f * h + 0.5f * h * f), 0.0f), Vector(w / 4.0f, 0.0f, 0.0f)},
            {Vector(1.1f * w, ends, 0.0f), Vector(w / 2.0f, 0.0f, 0.0f)}};
}

std::vector<WaveSweep1::PathPoint> WaveSweep1::upArc(int32_t i, float h) {
    // Its x values are fractions of the half-height too.
    const float sigma = sweepSide(i), f = sweepSpread(i);
    // The ends match acrossArc, but the middle sits 0.1·h nearer the centre, so arc 7 bows out
    // only to x = 0.9·h.
    const float ends = sigma * (0.05f * h + 0.45f * h * f);
    return {{Vector(ends, -1.15f * h, 0.0f), Vector(0.0f, h / 2.0f, 0.0f)},
            {Vector(sigma * (0.4f * h + 0.5f * h * f), 0.0f, 0.0f), Vector(0.0f, h / 4.0f, 0.0f)},
            {Vector(ends, 1.15f * h, 0.0f), Vector(0.0f, h / 2.0f, 0.0f)}};
}

void WaveSweep1::local_createWave() {
    float w = 0.0f, h = 0.0f;
    playfieldHalves(w, h);
    PathWalker* across[LINES];
    PathWalker* up[LINES];
    for (int32_t i = 0; i < LINES; ++i) {
        across[i] = sweepArc(acrossArc(i, w, h));
        up[i] = sweepArc(upArc(i, h));
    }
    const float v = sweepSpeed(variant);
    for (int32_t j = 0; j < LINES; ++j) {
        // Back the other way along the arcs of the same rank in the other half.
        const int32_t partner = j <= 3 ? j + 4 : j - 4;
        GroupDelay* line = WaveSpawn::spawn<GroupDelay>(kWaveSweep1Function, [&](GroupDelay* g) { g->construct(j * 0.125, 0.25, 0.25); });
        WaveSpawn::toEnemyLayer(line);
        for (int32_t k = 0; k < MEMBERS; ++k) {
            Devirov* chicken = nullptr;
            if (variant == 0) {
                chicken = WaveSpawn::enemy<Devirov>(kWaveSweep1Function);
                chicken->setSkinStyle(0, (2 * j) % 8);
            } else {
                chicken = WaveSpawn::enemy<ZoravarMetal>(kWaveSweep1Function);
                chicken->setSkinStyle(1, 24 + (2 * j) % 8);
            }
            chicken->setGazeMode(2);
            line->sendAddMember(chicken);
            Navigator* nav = chicken->navigator.get();
            nav->setLoop(1);
            nav->addMotion(WaveSpawn::follow(kWaveSweep1Function, across[j], 1, 0.0f, 1.0f, v));
            nav->addMotion(WaveSpawn::wait(kWaveSweep1Function, 1.0));
            nav->addMotion(WaveSpawn::follow(kWaveSweep1Function, up[j], 1, 0.0f, 1.0f, v));
            nav->addMotion(WaveSpawn::wait(kWaveSweep1Function, 1.0));
            // Parameters from 1 to 0 run the partner's arcs backwards, from their far end to their
            // near end.
            nav->addMotion(WaveSpawn::follow(kWaveSweep1Function, across[partner], 1, 1.0f, 0.0f, v, true));
            nav->addMotion(WaveSpawn::wait(kWaveSweep1Function, 1.0));
            nav->addMotion(WaveSpawn::follow(kWaveSweep1Function, up[partner], 1, 1.0f, 0.0f, v, true));
            nav->addMotion(WaveSpawn::wait(kWaveSweep1Function, 1.0));
        }
    }
}
