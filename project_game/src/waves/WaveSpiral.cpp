// WaveSpiral: the still spiral path, the release group and the snake, each member running the path
// once and then removed.
#include "WaveSpiral.h"

#include "Chick.h"
#include "Devirov.h"
#include "FormationWave.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "PathWalker.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveSpiral, L"_9192a5be", 0x9192a5be, Wave::staticClass(), (qelFactory<WaveSpiral, BasicLink>))

using WaveSpiralPreCreateCall = FormationWave::PreCreateWaveCall<0xc5fe02af>;
using WaveSpiralCreateCall = FormationWave::CreateWaveCall<0x8275fa28>;
// Pre-create and create are both registered, as both are overridden.
GAME_REGISTER_CALL(WaveSpiralPreCreateCall)
GAME_REGISTER_CALL(WaveSpiralCreateCall)

namespace {
constexpr const char* kWaveSpiralFunction = "local_createWave";
}

WaveSpiral::WaveSpiral() {
    introText2 = TXT_WAVESPIRAL;
    bKillBonus = true;
}

void WaveSpiral::local_preCreateWave() {
    Wave::local_preCreateWave();
    FormationWave::showCentreSafeZone(this);
}

std::vector<WaveSpiral::PathPoint> WaveSpiral::spiralPath(float hw, float hh) {
    std::vector<PathPoint> points;
    // The entry sits straight above the first crossing at -0.9 hw, with a unit handle pointing
    // down.
    points.push_back({Vector(-0.9f * hw, 2.0f * hh, 0.0f), Vector(0.0f, -1.0f, 0.0f)});
    // Crossings alternately left and right of the centre, each nearer; the handles, absolute,
    // shrink too, so the inner loops are flatter.
    for (int32_t i = 0; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10.0f;
        // Even i lie left and odd i right. Both i = 0 and i = 10 are even, so the last crossing is
        // on the left at -0.1 hw, directly above the exit.
        const float s = i % 2 == 0 ? -1.0f : 1.0f;
        // Worked: i = 0 gives (-0.9 hw, 0) with handle (0, -400); i = 5 gives (0.5 hw, 0) with
        // handle (0, 225); i = 10 gives (-0.1 hw, 0) with handle (0, -50).
        const float across = 0.9f + t * (0.1f - 0.9f);
        const float handle = 400.0f + t * (50.0f - 400.0f);
        points.push_back({Vector(s * across * hw, 0.0f, 0.0f), Vector(0.0f, s * handle, 0.0f)});
    }
    points.push_back({Vector(-0.1f * hw, -1.15f * hh, 0.0f), Vector(0.0f, -50.0f, 0.0f)});
    return points;
}

void WaveSpiral::local_createWave() {
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    PathWalker* spiral = WaveSpawn::spawn<PathWalker>(kWaveSpiralFunction, [](PathWalker* w) { w->setMotion(0, 0.0f, 0.0f); });
    WaveSpawn::toPathLayer(spiral);
    FormationWave::addPoints(spiral, spiralPath(hw, hh));
    // Members leave the group 0.25 seconds apart, so the 65th is let out 16 seconds after the
    // first.
    GroupDelay* release = WaveSpawn::spawn<GroupDelay>(kWaveSpiralFunction, [](GroupDelay* g) { g->construct(0.0, 0.25, 0.25); });
    WaveSpawn::toEnemyLayer(release);
    for (int32_t n = 0; n < SNAKE; ++n) {
        Enemy* member = nullptr;
        // This picks n = 0, 8, ..., 64: nine chickens and 56 chicks.
        if (n % 8 == 0) {
            Devirov* chicken = WaveSpawn::enemy<Devirov>(kWaveSpiralFunction);
            chicken->setSkinStyle(0, n);
            chicken->setGazeMode(2);
            member = chicken;
        } else {
            member = WaveSpawn::enemy<Chick>(kWaveSpiralFunction);
        }
        release->sendAddMember(member);
        member->navigator->setLoop(2);
        // The whole path, parameter 0 to 1, takes 20 seconds at 0.05 per second. The removal
        // queued next then takes the member away without a death.
        member->navigator->addMotion(WaveSpawn::follow(kWaveSpiralFunction, spiral, 1, 0.0f, 1.0f, 0.05f));
        member->navigator->addMotion(WaveSpawn::removal(kWaveSpiralFunction));
    }
}
