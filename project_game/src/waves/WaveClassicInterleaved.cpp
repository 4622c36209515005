// WaveClassicInterleaved: two closed racetrack loops across the upper playfield, sixteen members on
// each: a train of armoured chickens and, half a lap away, a train of chickens (variant 0) or of
// barrier blocks (variant 1). They blend onto their loop from above and then run it in half laps
// with a second's pause after each, for as long as they live. It offers the kill bonus.
#include "WaveClassicInterleaved.h"

#include "BarrierB2.h"
#include "Devirov.h"
#include "GameText.h"
#include "NavMotionPathFollow.h"
#include "PathWalker.h"
#include "QelMath.h"
#include "WaveSpawn.h"
#include "ZoravarMetal.h"

QEL_IMPLEMENT_CLASS(WaveClassicInterleaved, L"_f2a12288", 0xf2a12288, Wave::staticClass(), (qelFactory<WaveClassicInterleaved, BasicLink>))

namespace {
constexpr const char* kWaveClassicInterleavedFunction = "local_createWave";
constexpr float kWaveClassicInterleavedPi = QEL_PI;

// Builds one path-following motion between two lap fractions, lasting 4 s. It is called once per
// queued lap, so each lap is its own motion.
NavMotionPathFollow* lap(PathWalker* walker, float from, float to) {
    NavMotionPathFollow* m = WaveSpawn::spawn<NavMotionPathFollow>(
        kWaveClassicInterleavedFunction, [&](NavMotionPathFollow* f) { f->setPath(walker, 6, from, to, 0.25f); });
    m->setDuration(4.0);
    return m;
}
}  // namespace

WaveClassicInterleaved::WaveClassicInterleaved() {
    bKillBonus = true;
    introText2 = TXT_WAVECLASSICINTERLEAVED;
}

void WaveClassicInterleaved::local_createWave() {
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    for (int32_t k = 0; k < 2; ++k) {
        PathWalker* track = WaveSpawn::spawn<PathWalker>(kWaveClassicInterleavedFunction, [](PathWalker* w) { w->setMotion(0, 0.0f, 0.0f); });
        WaveSpawn::toPathLayer(track);
        // Loop 0 is centred at y 140 and loop 1 at y 20. Each is 500 wide and 50 high, with its
        // top edge run right to left and its bottom edge left to right.
        const float y0 = 140.0f - 120.0f * k;
        track->addPoint(Vector(250.0f, y0 + 25.0f, 0.0f), Vector(-125.0f, 0.0f, 0.0f));
        track->addPoint(Vector(-250.0f, y0 + 25.0f, 0.0f), Vector(-125.0f, 0.0f, 0.0f));
        track->addPoint(Vector(-250.0f, y0 - 25.0f, 0.0f), Vector(125.0f, 0.0f, 0.0f));
        track->addPoint(Vector(250.0f, y0 - 25.0f, 0.0f), Vector(125.0f, 0.0f, 0.0f));
        track->closePath();
        for (int32_t j = 0; j < 2; ++j) {
            for (int32_t n = 0; n < 8; ++n) {
                Enemy* member = nullptr;
                if (j == 0) {
                    ZoravarMetal* metal = WaveSpawn::enemy<ZoravarMetal>(kWaveClassicInterleavedFunction);
                    // The armoured train's skins run 24 down to 17.
                    metal->setSkinStyle(1, 24 - n);
                    metal->setGazeMode(2);
                    metal->navigator->setOrientationMode(1);
                    member = metal;
                } else if (variant == 0) {
                    Devirov* chicken = WaveSpawn::enemy<Devirov>(kWaveClassicInterleavedFunction);
                    // This train's skins run 0 down to -7.
                    chicken->setSkinStyle(0, -n);
                    chicken->setGazeMode(2);
                    chicken->navigator->setOrientationMode(1);
                    member = chicken;
                } else {
                    BarrierB2* block = WaveSpawn::spawn<BarrierB2>(
                        kWaveClassicInterleavedFunction, [](BarrierB2* b) { b->construct(nullptr, 1.0f, 0.8f, 0.0f, -kWaveClassicInterleavedPi / 2.0f); });
                    block->setNonEssential();
                    member = block;
                }
                WaveSpawn::toEnemyLayer(member);
                member->navigator->setLoop(3);
                // s mirrors the start row: the armoured train (s 1) starts from -hw for member 0
                // to hw for member 7, and the other train starts the reverse way.
                const float s = j == 0 ? 1.0f : -1.0f;
                // 1.15 hh places the start line above the playfield's top edge.
                const double height = 1.15 * static_cast<double>(hh);
                member->navigator->jumpTo(nullptr, Vector(s * hw * (2.0f * n / 7.0f - 1.0f), static_cast<float>(height), 0.0f),
                                          0.0f, kWaveClassicInterleavedPi / 2.0f);
                // Members in a train sit 0.05 of a lap apart, and the second train is half a lap
                // further on. Member 7 of train 1 gets t 0.85.
                const float t = static_cast<float>(0.05 * n + 0.5 * j);
                // The blended entry covers t + 0.5 to t + 1, so each member joins on the half lap
                // opposite its own starting fraction.
                NavMotionPathFollow* entry = lap(track, t + 0.5f, t + 1.0f);
                entry->setBlend(3, 0.25f);
                member->navigator->addMotion(entry);
                member->navigator->addMotion(WaveSpawn::wait(kWaveClassicInterleavedFunction, 1.0));
                // Lap fractions t and t + 1 differ by exactly one whole lap, so these half laps
                // pick up where the entry left off.
                member->navigator->addMotion(lap(track, t, t + 0.5f));
                member->navigator->addMotion(WaveSpawn::wait(kWaveClassicInterleavedFunction, 1.0));
                member->navigator->addMotion(lap(track, t + 0.5f, t + 1.0f));
            }
        }
    }
}
