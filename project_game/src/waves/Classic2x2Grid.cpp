// Classic2x2Grid: grid, members and the queued motions.
#include "Classic2x2Grid.h"

#include <cmath>

#include "Chick.h"
#include "Devirov.h"
#include "EggshellCoin.h"
#include "FormationSpawn.h"
#include "QelMath.h"
#include "WaveSpawn.h"

namespace {
// The function name passed to every WaveSpawn helper here, so all objects this file makes are
// reported under the wave's creation call.
constexpr const char* kFunction = "local_createWave";
constexpr float kClassic2x2GridPi = QEL_PI;
}  // namespace

// GRID_B has three rows and the other kinds four; with eight columns that gives 24 or 32 points.
int32_t Classic2x2Grid::rows(Kind kind) { return kind == GRID_B ? 3 : 4; }
// With the row counts, GRID_A makes 32 enemies, GRID_B 48 (a shell and a chicken per point) and
// GRID_C 128.
int32_t Classic2x2Grid::membersPerPoint(Kind kind) { return kind == GRID_A ? 1 : (kind == GRID_B ? 2 : 4); }

// GRID_A ignores the playfield size: x runs from -250 to 250 in seven steps and y from 220 down to
// about 20. GRID_B runs y from 0.7 hh down to 0, and GRID_C from 0.7 hh down to -0.3 hh.
Vector Classic2x2Grid::gridPoint(Kind kind, int32_t i, int32_t j, float hw, float hh) {
    switch (kind) {
    case GRID_A: return Vector(-250.0f + 500.0f * i / 7.0f, 220.0f - 200.0f * j / 3.0f, 0.0f);
    case GRID_B: return Vector(-0.8f * hw + 1.6f * hw * i / 7.0f, 0.7f * hh * (1.0f - j / 2.0f), 0.0f);
    default: return Vector(-0.8f * hw + 1.6f * hw * i / 7.0f, 0.7f * hh - hh * j / 3.0f, 0.0f);
    }
}

// Members of one point start half a turn (GRID_B) or a quarter turn (GRID_C) apart, so they are
// spread evenly round the circle.
float Classic2x2Grid::startAngle(Kind kind, int32_t k) {
    if (kind == GRID_A) return 3.0f * kClassic2x2GridPi / 4.0f;
    if (kind == GRID_B) return 3.0f * kClassic2x2GridPi / 4.0f + k * kClassic2x2GridPi;
    return 3.0f * kClassic2x2GridPi / 4.0f + k * kClassic2x2GridPi / 2.0f;
}

// Only GRID_C varies the radius: 65 at even-parity points and 35 at odd ones.
float Classic2x2Grid::radius(Kind kind, int32_t parity) {
    if (kind != GRID_C) return 25.0f;
    return parity == 0 ? 65.0f : 35.0f;
}

// For example, GRID_A at column 3 with parity 1 gives frame 8 + 3 + 8 = 19.
int32_t Classic2x2Grid::chickenFrame(Kind kind, int32_t i, int32_t j, int32_t parity) {
    if (kind == GRID_A) return 8 + i + 8 * parity;
    if (kind == GRID_B) return 20 + i + j;
    return j + 8 * i;
}

void Classic2x2Grid::queueMotions(Kind kind, Enemy* e, Vector start, Vector p, float a0, float r, int32_t d) {
    const bool b = kind == GRID_B;
    const float speed = b ? 1.0f : 0.5f;
    // GRID_B enters in 0.5 s at speed 1, the others in 1.5 s at speed 0.5.
    const double duration = b ? 0.5 : 1.5;
    NavMotionCurve* entrance =
        WaveSpawn::curve(kFunction, true, speed, {{start, Vector(0.0f, -100.0f, 0.0f)}, {p, Vector(0.0f, 100.0f, 0.0f)}});
    entrance->setDuration(duration);
    e->navigator->addMotion(entrance);
    for (int32_t m = 0; m < 4; ++m) {
        // The first step already goes to the circle at a0; with a0 = 3π/4 and d = -1 the four
        // targets sit at 3π/4, π/4, -π/4 and -3π/4, each followed by a half-second pause.
        const float a = a0 + m * d * kClassic2x2GridPi / 2.0f;
        NavMotionPoint* step =
            WaveSpawn::point(kFunction, Vector(p.x + r * std::cos(a), p.y + r * std::sin(a), 0.0f), kClassic2x2GridPi / 2.0f);
        step->setBlend(6, 2.0f);
        step->setDuration(0.5);
        e->navigator->addMotion(step);
        e->navigator->addMotion(WaveSpawn::wait(kFunction, 0.5));
    }
}

void Classic2x2Grid::build(Kind kind) {
    const PlayRect rect = GameController::find()->getPlayfieldRect();
    // Half extents of the current playfield, which scale the GRID_B and GRID_C points and every
    // start position.
    const float hw = (rect.right - rect.left) * 0.5f, hh = (rect.top - rect.bottom) * 0.5f;
    for (int32_t i = 0; i < 8; ++i) {
        for (int32_t j = 0; j < rows(kind); ++j) {
            const Vector p = gridPoint(kind, i, j, hw, hh);
            // Checkerboard parity: odd points turn with d = +1 and even ones with d = -1, so
            // neighbours turn opposite ways.
            const int32_t parity = (i + j) % 2;
            const int32_t d = parity == 1 ? 1 : -1;
            const float r = radius(kind, parity);
            // GRID_A enters from 1.1 half-widths beyond the left edge (even parity) or the right
            // edge (odd); the others drop from 1.15 half-heights above, at twice the point's x.
            const Vector start = kind == GRID_A ? Vector(static_cast<float>(1.1 * hw * d), 0.0f, 0.0f)
                                                : Vector(2.0f * p.x, static_cast<float>(1.15 * hh), 0.0f);
            for (int32_t k = 0; k < membersPerPoint(kind); ++k) {
                const float a0 = startAngle(kind, k);
                Enemy* e = nullptr;
                // The first GRID_B member is a shell holding a chick that roams once freed; the
                // shell joins the enemy layer here because the test at the end skips GRID_B.
                if (kind == GRID_B && k == 0) {
                    EggshellCoin* shell =
                        WaveSpawn::spawn<EggshellCoin>(kFunction, [](EggshellCoin* s) { s->construct(0, 0.5f); });
                    Chick* chick = WaveSpawn::enemy<Chick>(kFunction);
                    shell->setContainedEnemy(chick);
                    chick->navigator->setOrientationMode(1);
                    FormationSpawn::roamWhenFreed(kFunction, chick);
                    shell->navigator->setLoop(2);
                    WaveSpawn::toEnemyLayer(shell);
                    e = shell;
                } else if (kind == GRID_C && parity == 1) {
                    Chick* chick = WaveSpawn::enemy<Chick>(kFunction);
                    chick->navigator->setOrientationMode(1);
                    chick->navigator->setLoop(2);
                    e = chick;
                } else {
                    Devirov* chicken = WaveSpawn::enemy<Devirov>(kFunction);
                    chicken->setSkinStyle(0, chickenFrame(kind, i, j, parity));
                    chicken->setGazeMode(2);
                    chicken->navigator->setOrientationMode(1);
                    chicken->navigator->setLoop(2);
                    if (kind == GRID_B) WaveSpawn::toEnemyLayer(chicken);
                    e = chicken;
                }
                queueMotions(kind, e, start, p, a0, r, d);
                // GRID_B members were already put in the enemy layer above, so only the other
                // kinds are added here.
                if (kind != GRID_B) WaveSpawn::toEnemyLayer(e);
            }
        }
    }
}
