// WaveSurroundFences: the loop, the ring queue, each ring's nodes with their enemies and the fences
// between neighbours. No random draws.
#include "WaveSurroundFences.h"

#include <vector>

#include "Chick.h"
#include "Devirov.h"
#include "EnemyGroup.h"
#include "Fence.h"
#include "FormationSpawn.h"
#include "FormationWave.h"
#include "GameText.h"
#include "GroupFirstN.h"
#include "QelMath.h"
#include "UfoSaucerChick.h"
#include "UfoSaucerZoravar.h"
#include "WaveSpawn.h"
#include "WaveSteering.h"
#include "ZoravarMetal.h"

QEL_IMPLEMENT_CLASS(WaveSurroundFences, L"_83d4e3c9", 0x83d4e3c9, Wave::staticClass(), (qelFactory<WaveSurroundFences, BasicLink>))

using WaveSurroundFencesCreateCall = FormationWave::CreateWaveCall<0x5eb91f53>;
GAME_REGISTER_CALL(WaveSurroundFencesCreateCall)

namespace {
constexpr const char* kSurroundFencesFunction = "local_createWave";

Devirov* fencedChicken(int32_t body, int32_t frame) {
    const char* fn = kSurroundFencesFunction;
    // Body 0 makes a plain chicken and any other body a metal one. Both are set up through the
    // same Devirov pointer, and the body also picks the skin style.
    Devirov* chicken = body == 0 ? WaveSpawn::enemy<Devirov>(fn) : WaveSpawn::enemy<ZoravarMetal>(fn);
    chicken->setSkinStyle(body, frame);
    chicken->setGazeMode(2);
    return chicken;
}

// The enemy of member i of the ring, set up; chicks and chickens tilt, saucers turn with their path.
Enemy* ringEnemy(int32_t ring, int32_t i) {
    const char* fn = kSurroundFencesFunction;
    Enemy* enemy = nullptr;
    // Ring 0 is chicks, 1 chickens, 2 chick saucers, 3 metal chickens, and 4 and beyond Zoravar
    // saucers. Frame i gives each chicken of a ring its own skin frame.
    switch (ring) {
    case 0: enemy = WaveSpawn::enemy<Chick>(fn); break;
    case 1: enemy = fencedChicken(0, i); break;
    case 2: enemy = WaveSpawn::enemy<UfoSaucerChick>(fn); break;
    case 3: enemy = fencedChicken(1, i); break;
    default: enemy = WaveSpawn::enemy<UfoSaucerZoravar>(fn); break;
    }
    enemy->navigator->setOrientationMode(ring == 2 || ring >= 4 ? 2 : 1);
    return enemy;
}
}  // namespace

WaveSurroundFences::WaveSurroundFences() { introText2 = TXT_WAVESURROUNDFENCES; }

// This follows the same split as the enemies' orientation: saucer rings 2 and 4 on get the wider
// margin of 50, the rest 35.
float WaveSurroundFences::fenceMargin(int32_t ring) { return ring == 2 || ring >= 4 ? 50.0f : 35.0f; }

void WaveSurroundFences::local_createWave() {
    const char* fn = kSurroundFencesFunction;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    const float x = static_cast<float>(0.9 * static_cast<double>(hw));
    // For instance, hw 400 and hh 300 give a loop through (±360, 0) and (0, ±270).
    const float y = static_cast<float>(0.9 * static_cast<double>(hh));
    // A standing loop: the nodes run along it by themselves.
    PathWalker* loop = FormationSpawn::walker(fn, 0.0f, 0.0f,
                                              {{Vector(x, 0.0f, 0.0f), Vector(0.0f, 150.0f, 0.0f)},
                                               {Vector(0.0f, y, 0.0f), Vector(-150.0f, 0.0f, 0.0f)},
                                               {Vector(-x, 0.0f, 0.0f), Vector(0.0f, -150.0f, 0.0f)},
                                               {Vector(0.0f, -y, 0.0f), Vector(150.0f, 0.0f, 0.0f)}},
                                              true);
    // Every ring joins this one group, constructed with 1, in ring order from 0.
    GroupFirstN* queue = WaveSpawn::spawn<GroupFirstN>(fn, [](GroupFirstN* g) { g->construct(1); });
    WaveSpawn::toEnemyLayer(queue);
    for (int32_t n = 0; n < RINGS; ++n) {
        const int32_t c = ringSize(n);
        EnemyGroup* ring = WaveSpawn::enemy<EnemyGroup>(fn);
        queue->sendAddMember(ring);
        std::vector<Enemy*> members;
        for (int32_t i = 0; i < c; ++i) {
            // Nodes are spaced evenly along the loop. With c = 4, node 1 runs from 0.25 to 1.25,
            // one full lap, at 0.1 per second, so a lap takes ten seconds.
            const float f = static_cast<float>(i) / static_cast<float>(c);
            EnemyGroup* node = WaveSpawn::enemy<EnemyGroup>(fn);
            ring->sendAddMember(node);
            node->navigator->setOrientationMode(0);
            node->navigator->setLoop(1);
            node->navigator->addMotion(WaveSpawn::follow(fn, loop, 1, f, f + 1.0f, 0.1f));
            Enemy* enemy = ringEnemy(n, i);
            node->sendAddMember(enemy);
            // Each enemy appears on the widened edge at angle 2 pi f (for example a quarter turn
            // for f = 0.25), then closes on its node over one second.
            enemy->navigator->jumpTo(nullptr, WaveSteering::entryPoint(playfieldScale, 2.0f * QEL_PI * f), 0.0f, 0.0f);
            NavMotionPoint* in = WaveSpawn::point(fn, Vector(0.0f, 0.0f, 0.0f), 0.0f);
            in->setBlend(6, 1.0f);
            in->setAnchor(node);
            in->setDuration(1.0);
            enemy->navigator->addMotion(in);
            // The weave takes f as its phase, so each member of a ring gets a different one.
            NavMotionLissajous* weave = WaveSpawn::lissajous(fn, 60.0f, 0.1f, 0.0f, f);
            weave->setBlend(6, 1.0f);
            weave->setAnchor(node);
            enemy->navigator->addMotion(weave);
            members.push_back(enemy);
        }
        // Two members need one fence, not the same link twice.
        for (int32_t j = 0; j < c; ++j) {
            if (n == 0 && j == 1) continue;
            Enemy* a = members[static_cast<size_t>(j)];
            // The links wrap round: with c = 5, j = 4 links the last member back to the first.
            Enemy* b = members[static_cast<size_t>((j + 1) % c)];
            const float margin = fenceMargin(n);
            // on grows with ring size, giving 3.0 for six members. first staggers the links half a
            // second apart: 2.0 for j = 0 and 3.5 for j = 3.
            const double on = c * 0.5, first = 2.0 + 0.5 * j;
            Fence* fence = WaveSpawn::spawn<Fence>(fn, [&](Fence* f) { f->construct(a, b, margin, on, 0.5, first, 1.0f); });
            // The fence becomes a child of its ring, not of the enemy layer.
            QelBase::rpcAddChild(ring, fence);
        }
    }
}
