// WaveEggshells: the drift direction, the release group, the spawn line and the thirty shells
// with their contents.
#include "WaveEggshells.h"

#include <cmath>

#include "Chick.h"
#include "Devirov.h"
#include "Eggshell.h"
#include "FormationSpawn.h"
#include "GameCall.h"
#include "GameText.h"
#include "Global.h"
#include "GroupDelay.h"
#include "NavMotionVelocity.h"
#include "QelMath.h"
#include "UfoSaucerChick.h"

QEL_IMPLEMENT_CLASS(WaveEggshells, L"_16f368d1", 0x16f368d1, Wave::staticClass(), (qelFactory<WaveEggshells, BasicLink>))

// The class's own creation call; the controller sends the base's, which reaches the override.
using RpcEggshellsCreate = GameCall<0x503990db, 3, &Wave::local_createWaveCall>;
GAME_REGISTER_CALL(RpcEggshellsCreate)

namespace {
constexpr const char* kEggshellsFunction = "local_createWave";
}

WaveEggshells::WaveEggshells() { introText2 = TXT_WAVEEGGSHELLS; }

// Truncating 3u² gives the class, capped at 2. For example, u = 0.5 gives 0.75, so class 0; u =
// 0.7 gives 1.47, class 1; u = 0.9 gives 2.43, class 2.
int32_t WaveEggshells::sizeClass(float u) {
    const int32_t s = static_cast<int32_t>(3.0f * u * u);
    return s > 2 ? 2 : s;
}

WaveEggshells::Size WaveEggshells::size(int32_t sizeClass) {
    // Each value is its base plus a draw in [0, range). Class 2, for instance, gets scale 0.9 to
    // 1.0 and speed 80 to 100. Any class value other than 0 or 1 falls to the default.
    switch (sizeClass) {
    case 0: return {0.5f, 0.1f, 50.0f, 15.0f};
    case 1: return {0.7f, 0.1f, 65.0f, 15.0f};
    default: return {0.9f, 0.1f, 80.0f, 20.0f};
    }
}

Vector WaveEggshells::startPoint(const float entry[4], Vector p, float drift) {
    // The array order is left, top, right, bottom. The test includes the left and top edges and
    // excludes the right and bottom ones.
    const bool inside = p.x >= entry[0] && p.x < entry[2] && p.y > entry[3] && p.y <= entry[1];
    if (!inside) return p;
    // The start moves back along the drift to the widened rectangle's edge, so the shell drifts in
    // from outside.
    return Global::rectEdgeAtAngle(entry, p, drift + QEL_PI);
}

void WaveEggshells::local_createWave() {
    const char* fn = kEggshellsFunction;
    NetRandom& shared = THEROLE->netRandom;
    // The direction is the reverse of the travel angle, shifted by -45 degrees plus a draw in [0,
    // 90); a travel angle of 0 gives theta in [135, 225) degrees.
    const float theta = travelAngle + QEL_PI - QEL_PI / 4.0f + shared.getF(QEL_PI_2);
    GroupDelay* release = WaveSpawn::spawn<GroupDelay>(fn, [](GroupDelay* g) { g->construct(0.0, 1.0, 1.0); });
    WaveSpawn::toEnemyLayer(release);

    // The playfield is widened by the scaled margin on every side, in the left, top, right, bottom
    // order that startPoint reads.
    const float m = playfieldScale * kEntryMargin;
    PlayRect r = controller()->getPlayfieldRect();
    const float entry[4] = {r.left - m, r.top + m, r.right + m, r.bottom - m};
    r = controller()->getPlayfieldRect();
    const float playfield[4] = {r.left, r.top, r.right, r.bottom};
    const Vector q = Global::rectEdgeAtAngle(playfield, Vector(0.0f, 0.0f, 0.0f), theta + QEL_PI + 2.0f);
    // The spawn line passes through the origin across the drift, and its length is twice the
    // centre-to-edge distance found above. Point t is drawn uniformly over [-L/2, L/2).
    const float lineLength = 2.0f * std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    const Vector across(std::cos(theta + QEL_PI_2), std::sin(theta + QEL_PI_2), 0.0f);

    for (int32_t n = 0; n < kShells; ++n) {
        // Each shell takes its shared draws in a fixed order: size class, scale, speed, then line
        // position. Adding or reordering draws changes every later shell.
        const int32_t s = sizeClass(shared.getF(1.0f));
        const Size sz = size(s);
        const float scale = shared.getF(sz.scaleRange) + sz.scaleBase;
        const float speed = shared.getF(sz.speedRange) + sz.speedBase;
        // Size classes 0, 1 and 2 give coin kinds 1, 2 and 3 for the shell's construct call.
        const int32_t coinKind = s + 1;
        const float t = shared.getF(lineLength) - lineLength / 2.0f;
        const Vector start = startPoint(entry, Vector(t * across.x, t * across.y, 0.0f), theta);

        Eggshell* shell = WaveSpawn::spawn<Eggshell>(fn, [&](Eggshell* e) { e->construct(coinKind, scale); });
        release->sendAddMember(shell);
        shell->navigator->jumpTo(nullptr, Vector(start.x, start.y, 0.0f), start.z, theta);
        NavMotionVelocity* drift = WaveSpawn::spawn<NavMotionVelocity>(fn, [&](NavMotionVelocity* v) {
            // The drift velocity is speed along theta, the same direction for all thirty shells.
            v->setVelocity(true, Vector(speed * std::cos(theta), speed * std::sin(theta), 0.0f), 0.0f);
        });
        shell->navigator->addMotion(drift);

        Enemy* contents = nullptr;
        if (s == 0) {
            contents = WaveSpawn::enemy<Chick>(fn);
            contents->navigator->setOrientationMode(1);
        } else if (s == 1) {
            Devirov* chicken = WaveSpawn::enemy<Devirov>(fn);
            chicken->setGazeMode(2);
            chicken->setSkinStyle(0, 8);
            chicken->navigator->setOrientationMode(1);
            contents = chicken;
        } else {
            contents = WaveSpawn::enemy<UfoSaucerChick>(fn);
            contents->navigator->setOrientationMode(2);
        }
        shell->setContainedEnemy(contents);
        // The contents get their roaming motion, which starts once the shell frees them.
        FormationSpawn::roamWhenFreed(fn, contents);
    }
}
