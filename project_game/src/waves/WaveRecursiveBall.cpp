// WaveRecursiveBall: the root group with its sway and core, then depth first each first-level
// ring group with its centre and its spinner of second-level rings, each with its chicks.
#include "WaveRecursiveBall.h"

#include <cmath>

#include "Astronaut.h"
#include "BarrierA3.h"
#include "Bomb.h"
#include "Chick.h"
#include "Devirov.h"
#include "FormationSpawn.h"
#include "FormationWave.h"
#include "GameText.h"
#include "QelMath.h"
#include "UfoSaucerChick.h"
#include "UfoSaucerZoravar.h"

QEL_IMPLEMENT_CLASS(WaveRecursiveBall, L"_01bfeaa6", 0x01bfeaa6, Wave::staticClass(), (qelFactory<WaveRecursiveBall, BasicLink>))

using WaveRecursiveBallPreCreateCall = FormationWave::PreCreateWaveCall<0xf0ece517>;
using WaveRecursiveBallCreateCall = FormationWave::CreateWaveCall<0xbe81b590>;
GAME_REGISTER_CALL(WaveRecursiveBallPreCreateCall)
GAME_REGISTER_CALL(WaveRecursiveBallCreateCall)

namespace {
constexpr const char* kRecursiveBallFunction = "local_createWave";

// A group placed at the offset on its parent (the parent's frame turns it) and handed to it.
EnemyGroup* ringGroup(EnemyGroup* parent, float radius, float angle) {
    EnemyGroup* group = WaveSpawn::enemy<EnemyGroup>(kRecursiveBallFunction);
    group->navigator->jumpTo(parent, Vector(radius * std::cos(angle), radius * std::sin(angle), 0.0f), 0.0f, 0.0f);
    parent->sendAddMember(group);
    return group;
}
}  // namespace

WaveRecursiveBall::WaveRecursiveBall() {
    introText2 = TXT_WAVERECURSIVEBALL;
    bKillBonus = true;
}

void WaveRecursiveBall::local_preCreateWave() {
    Wave::local_preCreateWave();
    // This runs after the base call, so the change for variant 1 is applied to what the base set
    // up.
    FormationWave::enlargeForVariantOne(this);
}

void WaveRecursiveBall::local_createWave() {
    const char* fn = kRecursiveBallFunction;
    // Every radius, and the sway, is multiplied by this scale, so the ball grows with an enlarged
    // playfield.
    const float s = playfieldScale;
    const bool first = variant == 0;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);

    // The ball starts a playfield height above the centre and eases onto its loop within 2 s.
    EnemyGroup* root = WaveSpawn::enemy<EnemyGroup>(fn);
    WaveSpawn::toEnemyLayer(root);
    root->navigator->setOrientationMode(0);
    // With loop count 2 the jump-to point is dropped once and the sway then repeats for as long as
    // the root lives.
    root->navigator->setLoop(2);
    root->navigator->jumpTo(nullptr, Vector(0.0f, 2.0f * hh, 0.0f), 0.0f, 0.0f);
    // At 0.0625 of the path a second, one run of the sway takes 16 s. It swings between x = +100 s
    // and x = -100 s at half height, with vertical tangents of opposite sign.
    NavMotionCurve* sway = WaveSpawn::curve(fn, true, 0.0625f,
                                            {{Vector(100.0f * s, hh / 2.0f, 0.0f), Vector(0.0f, -25.0f * s, 0.0f)},
                                             {Vector(-100.0f * s, hh / 2.0f, 0.0f), Vector(0.0f, 25.0f * s, 0.0f)}},
                                            true);
    sway->setBlend(3, 0.5f);
    root->navigator->addMotion(sway);

    Enemy* core = nullptr;
    if (first) {
        core = WaveSpawn::spawn<Bomb>(fn, [](Bomb* b) { b->construct(300.0f); });
    } else {
        core = WaveSpawn::enemy<Astronaut>(fn);
        core->navigator->setOrientationMode(0);
    }
    root->sendAddMember(core);
    // The core sits at the root's own point, the centre of the ball.
    core->navigator->jumpTo(root, Vector(0.0f, 0.0f, 0.0f), 0.0f, 0.0f);

    // Only the first-level ring groups hang on this spinner, so they orbit the core while the core
    // stays put.
    EnemyGroup* spinS = FormationSpawn::spinner(fn, root, SPIN1);
    // Each first-level ring has one centre enemy and m second-level rings. Each second-level ring
    // has three chicks and a centre.
    const int32_t n = firstRings(variant), m = secondRings(variant);
    for (int32_t a = 0; a < n; ++a) {
        // The first-level rings are spaced evenly: with n = 4 they sit at 0, a quarter, a half and
        // three quarters of a turn.
        const float theta = static_cast<float>(a) / static_cast<float>(n) * 2.0f * QEL_PI;
        EnemyGroup* ringT = ringGroup(spinS, RADIUS1 * s, theta);
        if (first) {
            UfoSaucerChick* saucer = WaveSpawn::enemy<UfoSaucerChick>(fn);
            saucer->navigator->setOrientationMode(3);
            saucer->navigator->jumpTo(ringT, Vector(0.0f, 0.0f, 0.0f), 0.0f, 0.0f);
            ringT->sendAddMember(saucer);
        } else {
            BarrierA3* block =
                WaveSpawn::spawn<BarrierA3>(fn, [](BarrierA3* b) { b->construct(nullptr, 1.0f, 1.0f, QEL_PI / 4.0f, 0.0f); });
            // The block is turned to its ring's angle, so every block keeps the same bearing
            // relative to its spoke.
            block->navigator->jumpTo(ringT, Vector(0.0f, 0.0f, 0.0f), 0.0f, theta);
            // This is the same non-essential setting the fortress gives its walls.
            block->setNonEssential();
            ringT->sendAddMember(block);
        }
        // This spinner hangs on the ring's group, so the second-level rings turn about their
        // ring's centre while that centre orbits the core.
        EnemyGroup* spinU = FormationSpawn::spinner(fn, ringT, SPIN2);
        for (int32_t b = 0; b < m; ++b) {
            // The second-level rings are spread evenly round their parent, m to a turn.
            const float phi = static_cast<float>(b) / static_cast<float>(m) * 2.0f * QEL_PI;
            EnemyGroup* ringV = ringGroup(spinU, RADIUS2 * s, phi);
            EnemyGroup* spinW = FormationSpawn::spinner(fn, ringV, SPIN3);
            for (int32_t c = 0; c < 3; ++c) {
                // The three chicks sit a third of a turn apart, at RADIUS3 times the scale from
                // their ring's centre, and turn with spinW.
                const float psi = static_cast<float>(c) / 3.0f * 2.0f * QEL_PI;
                Chick* chick = WaveSpawn::enemy<Chick>(fn);
                spinW->sendAddMember(chick);
                chick->navigator->setOrientationMode(1);
                chick->navigator->jumpTo(spinW, Vector(RADIUS3 * s * std::cos(psi), RADIUS3 * s * std::sin(psi), 0.0f), 0.0f, 0.0f);
            }
            // The centre of a second-level ring is added to ringV, not to spinW, so it stays in
            // the middle while the chicks circle it.
            Enemy* centre = nullptr;
            if (first) {
                Devirov* chicken = WaveSpawn::enemy<Devirov>(fn);
                chicken->setSkinStyle(0, 0);
                chicken->navigator->setOrientationMode(1);
                centre = chicken;
            } else {
                centre = WaveSpawn::enemy<UfoSaucerZoravar>(fn);
                centre->navigator->setOrientationMode(3);
            }
            centre->navigator->jumpTo(ringV, Vector(0.0f, 0.0f, 0.0f), 0.0f, 0.0f);
            ringV->sendAddMember(centre);
        }
    }
}
