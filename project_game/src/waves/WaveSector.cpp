// WaveSector: the pacing anchor, a still path per spoke, and each chain's group whose members
// alternate between a stretched and a gathered slot on their spoke, carried by the anchor.
#include "WaveSector.h"

#include <cmath>

#include "Chick.h"
#include "Devirov.h"
#include "DummyEnemy.h"
#include "FormationSpawn.h"
#include "FormationWave.h"
#include "GameText.h"
#include "GroupFirstN.h"
#include "NavMotionPathSlot.h"
#include "PathWalker.h"
#include "QelMath.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveSector, L"_90c85843", 0x90c85843, Wave::staticClass(), (qelFactory<WaveSector, BasicLink>))

using WaveSectorCreateCall = FormationWave::CreateWaveCall<0x1be7ef8d>;
GAME_REGISTER_CALL(WaveSectorCreateCall)

namespace {
constexpr const char* kWaveSectorFunction = "local_createWave";
constexpr float kWaveSectorPi = QEL_PI;

float sectorSpread(int32_t i) { return static_cast<float>(i) / 7.0f; }
}  // namespace

WaveSector::WaveSector() { introText2 = TXT_WAVESECTOR; }

float WaveSector::spokeAngle(int32_t i) {
    return sectorSpread(i) * kWaveSectorPi / 2.0f - kWaveSectorPi / 4.0f + 3.0f * kWaveSectorPi / 2.0f;
}

Vector WaveSector::rimEnd(int32_t i, float hh) {
    const float a = spokeAngle(i);
    return Vector(450.0f * std::cos(a), 1.15f * hh + 450.0f * std::sin(a), 0.0f);
}

Vector WaveSector::innerEnd(int32_t i, float hw, float hh) {
    return Vector(-hw / 3.0f + sectorSpread(i) * (2.0f * hw / 3.0f), 0.8f * hh, 0.0f);
}

void WaveSector::local_createWave() {
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    DummyEnemy* pace = WaveSpawn::swayingMaster<DummyEnemy>(
        kWaveSectorFunction, 0.125f,
        {{Vector(100.0f, 150.0f, 0.0f), Vector(0.0f, -100.0f, 0.0f)}, {Vector(-100.0f, 150.0f, 0.0f), Vector(0.0f, -100.0f, 0.0f)}},
        1);
    for (int32_t i = 0; i < SPOKES; ++i) {
        const float f = sectorSpread(i);
        const float a = spokeAngle(i);
        PathWalker* spoke = WaveSpawn::spawn<PathWalker>(kWaveSectorFunction, [](PathWalker* w) { w->setMotion(0, 0.0f, 0.0f); });
        WaveSpawn::toPathLayer(spoke);
        // The rim end's handle points back toward the fan's hub above the top edge.
        spoke->addPoint(rimEnd(i, hh), Vector(100.0f * std::cos(a + kWaveSectorPi), 100.0f * std::sin(a + kWaveSectorPi), 0.0f));
        spoke->addPoint(innerEnd(i, hw, hh), Vector(0.0f, 100.0f, 0.0f));
        GroupFirstN* chain = WaveSpawn::spawn<GroupFirstN>(kWaveSectorFunction, [](GroupFirstN* g) { g->construct(CHAIN); });
        WaveSpawn::toEnemyLayer(chain);
        for (int32_t j = 0; j < CHAIN; ++j) {
            Enemy* member = nullptr;
            if ((i + j) % 2 == 0) {
                Devirov* chicken = WaveSpawn::enemy<Devirov>(kWaveSectorFunction);
                chicken->setSkinStyle(0, 14 - j);
                chicken->setGazeMode(2);
                member = chicken;
            } else {
                member = WaveSpawn::enemy<Chick>(kWaveSectorFunction);
            }
            chain->sendAddMember(member);
            Navigator* nav = member->navigator.get();
            nav->setOrientationMode(1);
            // The jump point and the wait go once; then the two slots take turns for good.
            nav->setLoop(3);
            nav->jumpTo(nullptr, Vector(-hw / 4.0f + f * (hw / 2.0f), 1.15f * hh, 0.0f), 0.0f, -kWaveSectorPi / 2.0f);
            nav->addMotion(WaveSpawn::wait(kWaveSectorFunction, 1.0));
            // A member's place on its spoke: the k-th live member of the chain, blended in over the
            // whole two seconds it holds, in the pacing anchor's frame.
            nav->addMotion(FormationSpawn::slot(kWaveSectorFunction, spoke, 0.0f, 1.0f / 3.0f, 0.5f, 2.0, pace));
            nav->addMotion(FormationSpawn::slot(kWaveSectorFunction, spoke, 0.0f, 1.0f / 6.0f, 0.5f, 2.0, pace));
        }
    }
}
