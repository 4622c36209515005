// WaveThreeRingCircus: the two loops, the ring centres with their blocks, orbiters and astronauts,
// and the chickens' release with their three-ring round. No random draws of its own.
#include "WaveThreeRingCircus.h"

#include <cmath>

#include "Astronaut.h"
#include "BarrierA3.h"
#include "Devirov.h"
#include "DummyEnemy.h"
#include "FormationSpawn.h"
#include "FormationWave.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "QelMath.h"
#include "WaveSpawn.h"

// Builds ring centres that drop from above onto a circle of radius 100. Each centre carries a
// block turned to its angle and an orbiter that circles it on the wide loop, with an astronaut
// riding the orbiter. Chickens are released a quarter second apart from above the top edge, then
// whirl round each orbiter in turn on the tight loop, four seconds per ring. Pre-create sets the
// playfield scale to 1.5 and shows a zone at the centre.
QEL_IMPLEMENT_CLASS(WaveThreeRingCircus, L"_f0cd7624", 0xf0cd7624, Wave::staticClass(), (qelFactory<WaveThreeRingCircus, BasicLink>))

using WaveThreeRingCircusPreCreateCall = FormationWave::PreCreateWaveCall<0x42933e15>;
using WaveThreeRingCircusCreateCall = FormationWave::CreateWaveCall<0x0f487f4e>;
GAME_REGISTER_CALL(WaveThreeRingCircusPreCreateCall)
GAME_REGISTER_CALL(WaveThreeRingCircusCreateCall)

namespace {
constexpr const char* kThreeRingFunction = "local_createWave";
}

WaveThreeRingCircus::WaveThreeRingCircus() {
    introText2 = TXT_WAVETHREERINGCIRCUS;
    bKillBonus = true;
}

void WaveThreeRingCircus::local_preCreateWave() {
    Wave::local_preCreateWave();
    // This is set after the base step, so 1.5 holds whatever the base step left in the scale.
    playfieldScale = 1.5f;
    showZone(false, Vector(0.0f, 0.0f, 0.0f), 0.0f, 375.0f);
}

float WaveThreeRingCircus::ringAngle(int32_t ring) {
    const float f = static_cast<float>(ring) / static_cast<float>(RINGS);
    // Ring 0 gets −π/2, so its centre ends at (0, −100); each further ring steps on by a whole
    // turn divided by RINGS.
    return f * 2.0f * QEL_PI + 0.0f - QEL_PI / 2.0f;
}

void WaveThreeRingCircus::local_createWave() {
    const char* fn = kThreeRingFunction;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    // The astronauts' loop (a lap in 20 s) and the chickens' (a lap in 2 s).
    PathWalker* wide = FormationSpawn::roundLoop(fn, 200.0f, 0.05f, 0.0f);
    PathWalker* tight = FormationSpawn::roundLoop(fn, 100.0f, 0.5f, 0.0f);
    // Filled in the ring loop before any chicken refers to them.
    DummyEnemy* orbiters[RINGS] = {};
    for (int32_t i = 0; i < RINGS; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(RINGS);
        const float a = ringAngle(i);
        DummyEnemy* centre = WaveSpawn::enemy<DummyEnemy>(fn);
        WaveSpawn::toEnemyLayer(centre);
        // Each centre starts at its final x but at twice the half-height, above the top edge, then
        // moves to its spot on the circle of radius 100.
        centre->navigator->jumpTo(nullptr, Vector(100.0f * std::cos(a), 2.0f * hh, 0.0f), 0.0f, 0.0f);
        NavMotionPoint* corner = WaveSpawn::point(fn, Vector(100.0f * std::cos(a), 100.0f * std::sin(a), 0.0f), 0.0f);
        corner->setBlend(3, 0.5f);
        centre->navigator->addMotion(corner);
        BarrierA3* block =
            WaveSpawn::spawn<BarrierA3>(fn, [](BarrierA3* b) { b->construct(nullptr, 1.0f, 1.0f, 0.33f * QEL_PI, 0.0f); });
        WaveSpawn::toEnemyLayer(block);
        block->setNonEssential();
        // The block rides its centre with no offset, turned by the ring's angle.
        block->navigator->jumpTo(centre, Vector(0.0f, 0.0f, 0.0f), 0.0f, a);
        DummyEnemy* orbiter = WaveSpawn::enemy<DummyEnemy>(fn);
        WaveSpawn::toEnemyLayer(orbiter);
        // Orbiters take evenly spread places on the wide loop, which is anchored to their own
        // centre.
        NavMotionPathPoint* round = FormationSpawn::pathPoint(fn, wide, f);
        round->setAnchor(centre);
        orbiter->navigator->addMotion(round);
        orbiters[i] = orbiter;
        Astronaut* astronaut = WaveSpawn::enemy<Astronaut>(fn);
        astronaut->navigator->jumpTo(orbiter, Vector(0.0f, 0.0f, 0.0f), 0.0f, 0.0f);
        WaveSpawn::toEnemyLayer(astronaut);
    }
    GroupDelay* release = WaveSpawn::spawn<GroupDelay>(fn, [](GroupDelay* g) { g->construct(0.0, 0.25, 0.25); });
    WaveSpawn::toEnemyLayer(release);
    const float entryY = static_cast<float>(1.15 * static_cast<double>(hh));
    for (int32_t j = 0; j < CHICKENS; ++j) {
        Devirov* chicken = WaveSpawn::enemy<Devirov>(fn);
        release->sendAddMember(chicken);
        chicken->setGazeMode(2);
        chicken->setSkinStyle(0, j);
        // The entry runs once; then the three rings take turns for ever.
        chicken->navigator->setLoop(2);
        chicken->navigator->jumpTo(nullptr, Vector(0.0f, entryY, 0.0f), 0.0f, 0.0f);
        for (DummyEnemy* orbiter : orbiters) {
            // Chicken j takes place −j/16 on the tight loop round every orbiter; chicken 4, for
            // example, sits at −0.25, a quarter turn from chicken 0.
            NavMotionPathPoint* whirl = FormationSpawn::pathPoint(fn, tight, static_cast<float>(-j) * 0.0625f);
            whirl->setAnchor(orbiter);
            whirl->setBlend(1, 0.5f);
            whirl->setDuration(4.0);
            chicken->navigator->addMotion(whirl);
        }
    }
}
