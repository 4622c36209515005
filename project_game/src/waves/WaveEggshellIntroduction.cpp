// WaveEggshellIntroduction: the zone at the announcement, the two stars and their riders.
#include "WaveEggshellIntroduction.h"

#include <cmath>

#include "Chick.h"
#include "Devirov.h"
#include "EggshellCoin.h"
#include "FormationSpawn.h"
#include "GameCall.h"
#include "GameText.h"
#include "QelMath.h"

QEL_IMPLEMENT_CLASS(WaveEggshellIntroduction, L"_6245c760", 0x6245c760, Wave::staticClass(),
                    (qelFactory<WaveEggshellIntroduction, BasicLink>))

// The class's own preparation and creation calls; the controller sends the base's, which reach
// the overrides.
using RpcEggshellIntroductionPrepare =
    GameCall<0x080136d1, 3, &Wave::local_preCreateWaveCall>;
using RpcEggshellIntroductionCreate =
    GameCall<0x975ed18a, 3, &Wave::local_createWaveCall>;
GAME_REGISTER_CALL(RpcEggshellIntroductionPrepare)
GAME_REGISTER_CALL(RpcEggshellIntroductionCreate)

namespace {
constexpr const char* kEggshellIntroductionFunction = "local_createWave";
}

WaveEggshellIntroduction::WaveEggshellIntroduction() { introText2 = TXT_WAVEEGGSHELLINTRODUCTION; }

void WaveEggshellIntroduction::local_preCreateWave() {
    Wave::local_preCreateWave();
    showZone(true, Vector(0.0f, 0.0f, 0.0f), 0.0f, 100.0f);
}

WaveEggshellIntroduction::StarPoint WaveEggshellIntroduction::starPoint(int32_t i, float h, double radiusFactor,
                                                                        double innerFactor) {
    // Point i sits at i tenths of a full turn, so the ten points are 36 degrees apart; for
    // example, point 3 is at 108 degrees.
    const float theta = static_cast<float>(i) / static_cast<float>(kStarPoints) * 2.0f * QEL_PI + 0.0f;
    // Even points take the outer radius and odd points the inner one. With h = 600 and star A's
    // factors (0.9, 0.7), even points get r = 300 × 0.9 = 270 and odd points 270 × 0.7 = 189.
    const double f = i % 2 == 0 ? 1.0 : innerFactor;
    const float r = static_cast<float>(static_cast<double>(h * 0.5f) * radiusFactor * f);
    // The tangent is a third of the radius long and a quarter turn ahead of the point, stretched
    // 1.4 times in x like the point. Point 0 of that example lies at (378, 0) with tangent (0,
    // 90).
    const float t = r / 3.0f;
    return {Vector(1.4f * r * std::cos(theta), r * std::sin(theta), 0.0f),
            Vector(1.4f * t * std::cos(theta + QEL_PI_2), t * std::sin(theta + QEL_PI_2), 0.0f)};
}

Vector WaveEggshellIntroduction::startPoint(int32_t k, float w, float h) {
    // Angle a starts at 45 degrees for k = 0 and adds 30 degrees per slot. The ellipse radii are
    // 0.75 w and 0.75 h. Since cos² + sin² = 1, one of |cos a| and |sin a| is always above 2/3, so
    // each start lies outside the w by h rectangle centred on the origin.
    const double p = static_cast<double>(static_cast<float>(k) / static_cast<float>(kSlots) + 0.0f);
    const double a = (p + 0.125) * 2.0 * 3.14159265358979323846;
    return Vector(static_cast<float>(1.5 * static_cast<double>(w / 2.0f) * std::cos(a)),
                  static_cast<float>(1.5 * static_cast<double>(h / 2.0f) * std::sin(a)), 0.0f);
}

void WaveEggshellIntroduction::local_createWave() {
    const char* fn = kEggshellIntroductionFunction;
    struct Star {
        float speed;
        double radiusFactor, innerFactor;
    };
    // The two stars take speeds of opposite sign, so their paths turn opposite ways. Star B's
    // factors (1.1, 0.8) put its points further out than star A's (0.9, 0.7).
    const Star stars[2] = {{kLapsPerSecond, 0.9, 0.7}, {-kLapsPerSecond, 1.1, 0.8}};
    PathWalker* paths[2];
    for (int32_t s = 0; s < 2; ++s) {
        // The motion is set inside the spawn callback, so the walker already has it before any
        // point is added.
        PathWalker* w = WaveSpawn::spawn<PathWalker>(fn, [&](PathWalker* p) { p->setMotion(0, stars[s].speed, 0.0f); });
        WaveSpawn::toPathLayer(w);
        for (int32_t i = 0; i < kStarPoints; ++i) {
            const PlayRect r = controller()->getPlayfieldRect();
            // The star size comes from the playfield height, top minus bottom.
            const StarPoint sp = starPoint(i, r.top - r.bottom, stars[s].radiusFactor, stars[s].innerFactor);
            w->addPoint(sp.at, sp.tangent);
        }
        // Closing the path joins point 9 back to point 0, so riders keep circling.
        w->closePath();
        paths[s] = w;
    }
    // Star A carries chickens at even slots, star B at odd ones; shells fill the others.
    for (int32_t s = 0; s < 2; ++s) {
        for (int32_t k = 0; k < kSlots; ++k) {
            // On star 0 the even slots hold chickens; on star 1 the odd slots do. Each star
            // therefore carries six chickens and six shells.
            const bool chickenSlot = (k % 2 == 0) == (s == 0);
            Enemy* rider = nullptr;
            if (chickenSlot) {
                Devirov* chicken = WaveSpawn::enemy<Devirov>(fn);
                chicken->navigator->setOrientationMode(1);
                // The second skin argument is k on star 0 and -(k + 2) on star 1; for example, k =
                // 1 on star 1 gives -3.
                chicken->setSkinStyle(0, s == 0 ? k : -(k + 2));
                chicken->setGazeMode(2);
                rider = chicken;
            } else {
                EggshellCoin* shell = WaveSpawn::spawn<EggshellCoin>(fn, [](EggshellCoin* e) { e->construct(0, 0.6f); });
                Chick* chick = WaveSpawn::enemy<Chick>(fn);
                shell->setContainedEnemy(chick);
                chick->navigator->setOrientationMode(1);
                FormationSpawn::roamWhenFreed(fn, chick);
                rider = shell;
            }
            // The rider's place along its star is k twelfths of the path, which spaces the twelve
            // riders evenly.
            const float p = static_cast<float>(k) / static_cast<float>(kSlots) + 0.0f;
            WaveSpawn::toEnemyLayer(rider);
            const PlayRect r = controller()->getPlayfieldRect();
            // Each rider first jumps to its waiting point outside the playfield with heading π/2.
            // It then moves onto the star through the path-point motion added below, which lasts 5
            // s.
            rider->navigator->jumpTo(nullptr, startPoint(k, r.right - r.left, r.top - r.bottom), 0.0f, QEL_PI_2);
            NavMotionPathPoint* slot = FormationSpawn::pathPoint(fn, paths[s], p);
            slot->setBlend(6, 0.2f);
            slot->setDuration(5.0);
            rider->navigator->addMotion(slot);
        }
    }
}
