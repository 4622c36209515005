// WaveRollingBall: the rolling root group, then per type its one-ring-at-a-time group, its rings
// (each a delayed release group spinning on the root) and their enemies with their approach and
// slot.
#include "WaveRollingBall.h"

#include <cmath>

#include "Astronaut.h"
#include "Chick.h"
#include "Devirov.h"
#include "ErrorManager.h"
#include "FormationSpawn.h"
#include "FormationWave.h"
#include "GameText.h"
#include "Global.h"
#include "GroupDelay.h"
#include "GroupFirstN.h"
#include "QelMath.h"
#include "UfoSaucerChick.h"

QEL_IMPLEMENT_CLASS(WaveRollingBall, L"_b9a2eb05", 0xb9a2eb05, Wave::staticClass(), (qelFactory<WaveRollingBall, BasicLink>))

using WaveRollingBallCreateCall = FormationWave::CreateWaveCall<0x7414738f>;
GAME_REGISTER_CALL(WaveRollingBallCreateCall)

namespace {
constexpr const char* kRollingBallFunction = "local_createWave";
}

// Rows are spin, enemies per ring, radius and ring count: 3 + 8 + 2·12 + 3·24 gives 107 enemies in
// all, on radii from 80 to 300.
const WaveRollingBall::RingKind WaveRollingBall::kinds[TYPES] = {
    {0.25f, 3, 80.0f, 1},
    {0.5f, 8, 180.0f, 1},
    {1.0f, 12, 250.0f, 2},
    {1.5f, 24, 300.0f, 3},
};

WaveRollingBall::WaveRollingBall() { introText2 = TXT_WAVEROLLINGBALL; }

// Each type gets its own orientation mode; chickens also take skin style 0, frame 24 and gaze mode
// 1.
Enemy* WaveRollingBall::helper_createEnemy(int32_t type) {
    const char* fn = "helper_createEnemy";
    switch (type) {
    case 0: {
        Enemy* e = WaveSpawn::enemy<Astronaut>(fn);
        e->navigator->setOrientationMode(3);
        return e;
    }
    case 1: {
        Enemy* e = WaveSpawn::enemy<UfoSaucerChick>(fn);
        e->navigator->setOrientationMode(2);
        return e;
    }
    case 2: {
        Devirov* chicken = WaveSpawn::enemy<Devirov>(fn);
        chicken->navigator->setOrientationMode(1);
        chicken->setSkinStyle(0, 24);
        chicken->setGazeMode(1);
        return chicken;
    }
    case 3: {
        Enemy* e = WaveSpawn::enemy<Chick>(fn);
        e->navigator->setOrientationMode(1);
        return e;
    }
    // local_createWave passes only 0..TYPES−1, so this branch is reached only from other callers.
    default:
        QEL_ERROR(L"Unhandled enemy type.");
        return nullptr;
    }
}

void WaveRollingBall::local_createWave() {
    const char* fn = kRollingBallFunction;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    const PlayRect field = controller()->getPlayfieldRect();
    const float m = ENTRY_MARGIN * playfieldScale;
    // The edges are listed as left, top, right, bottom, each pushed outward by m = ENTRY_MARGIN ×
    // playfieldScale.
    const float entryRect[4] = {field.left - m, field.top + m, field.right + m, field.bottom - m};

    // The root rolls round its closed curve once every 4 s for the whole wave.
    EnemyGroup* root = WaveSpawn::enemy<EnemyGroup>(fn);
    WaveSpawn::toEnemyLayer(root);
    root->navigator->setOrientationMode(0);
    root->navigator->setLoop(1);
    root->navigator->addMotion(WaveSpawn::curve(fn, true, 0.25f,
                                                {{Vector(100.0f, 0.75f * hh, 0.0f), Vector(0.0f, -10.0f, 0.0f)},
                                                 {Vector(-100.0f, 0.75f * hh, 0.0f), Vector(0.0f, -10.0f, 0.0f)}},
                                                true));

    for (int32_t t = 0; t < TYPES; ++t) {
        const RingKind& kind = kinds[t];
        // Each type gets its own one-member group, so all four types' rings can be out together
        // while one type's rings come in sequence.
        GroupFirstN* oneRingAtATime = WaveSpawn::spawn<GroupFirstN>(fn, [](GroupFirstN* g) { g->construct(1); });
        root->sendAddMember(oneRingAtATime);
        for (int32_t ring = 0; ring < kind.rings; ++ring) {
            GroupDelay* release = WaveSpawn::spawn<GroupDelay>(fn, [&](GroupDelay* g) { g->construct(static_cast<double>(t), 0.25, 0.25); });
            oneRingAtATime->sendAddMember(release);
            // The release group sits at the origin. Its spin, anchored to the root, turns the
            // whole ring about the rolling centre at kind.spin radians a second; the chickens'
            // 1.0, for example, makes one turn in about 6.3 s.
            release->navigator->jumpTo(nullptr, Vector(0.0f, 0.0f, 0.0f), 0.0f, 0.0f);
            NavMotionSpin* spin = WaveSpawn::spawn<NavMotionSpin>(fn, [&](NavMotionSpin* s) { s->setSpinSpeed(kind.spin); });
            spin->setAnchor(root);
            release->navigator->addMotion(spin);
            for (int32_t e = 0; e < kind.perRing; ++e) {
                // Enemies are evenly spaced: a ring of 3 puts them at 0, 2π/3 and 4π/3.
                const float theta = static_cast<float>(e) / static_cast<float>(kind.perRing) * 2.0f * QEL_PI;
                // Entries below the centre come in mirrored from above: only the left, top and
                // right edges bring enemies.
                Vector q = Global::rectEdgeAtAngle(entryRect, Vector(0.0f, 0.0f, 0.0f), theta);
                // For theta = 3π/2 the edge point is straight below the centre on the grown bottom
                // edge. Taking |y| moves it to the same height above, so no enemy enters from
                // below.
                q.y = std::fabs(q.y);
                Enemy* enemy = helper_createEnemy(t);
                release->sendAddMember(enemy);
                // The enemy flies from its edge point to the origin in 2 s, arriving with tangent
                // (0, 100). It is then eased onto its slot, which is in the release group's frame
                // and so turns with the ring.
                NavMotionCurve* approach = WaveSpawn::curve(
                    fn, true, 0.25f, {{Vector(q.x, q.y, 0.0f), Vector(0.0f, 0.0f, 0.0f)}, {Vector(0.0f, 0.0f, 0.0f), Vector(0.0f, 100.0f, 0.0f)}});
                approach->setDuration(2.0);
                enemy->navigator->addMotion(approach);
                NavMotionPoint* place =
                    WaveSpawn::point(fn, Vector(kind.radius * std::cos(theta), kind.radius * std::sin(theta), 0.0f), theta);
                place->setBlend(6, 0.5f);
                place->setAnchor(release);
                enemy->navigator->addMotion(place);
            }
        }
    }
}
