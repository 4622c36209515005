// WaveSurroundFootball: the two turning loops, the chickens on the outer one, the footballs and the
// blocks on the inner one. No random draws.
#include "WaveSurroundFootball.h"

#include <cmath>

#include "BarrierA1.h"
#include "BarrierA2.h"
#include "BarrierA3.h"
#include "Devirov.h"
#include "Football.h"
#include "FormationSpawn.h"
#include "FormationWave.h"
#include "GameText.h"
#include "QelMath.h"
#include "WaveSpawn.h"

// Builds a wave from two closed four-point loops scaled from the playfield half-sizes. Thirty-two
// chickens are spaced evenly round the outer loop and sixteen blocks of alternating kinds round
// the inner one. One football, or two in variant 1, is handed the chicken ring as teammates in a
// crisscross order. Each enemy starts on an ellipse beyond its loop and glides onto its place
// through glideOnto. Pre-create runs the base step before showing the centre safe zone.
QEL_IMPLEMENT_CLASS(WaveSurroundFootball, L"_d1ea3f68", 0xd1ea3f68, Wave::staticClass(), (qelFactory<WaveSurroundFootball, BasicLink>))

using WaveSurroundFootballPreCreateCall = FormationWave::PreCreateWaveCall<0x3d430ad9>;
using WaveSurroundFootballCreateCall = FormationWave::CreateWaveCall<0x5329e292>;
GAME_REGISTER_CALL(WaveSurroundFootballPreCreateCall)
GAME_REGISTER_CALL(WaveSurroundFootballCreateCall)

namespace {
constexpr const char* kSurroundFootballFunction = "local_createWave";

// A loop through the four points at the fraction of the half-sizes, anticlockwise, turning once
// in 20 seconds.
PathWalker* turningLoop(double fraction, float hw, float hh, float sideHandle) {
    // The product is computed in double and cast back, so with fraction 0.9 and hw 400 the side
    // points sit at x = ±360. Points on the y axis get fixed ±150 handles, and points on the x
    // axis get sideHandle, which is 150 for the outer loop and 100 for the inner.
    const float x = static_cast<float>(fraction * static_cast<double>(hw));
    const float y = static_cast<float>(fraction * static_cast<double>(hh));
    return FormationSpawn::walker(kSurroundFootballFunction, 0.05f, 0.0f,
                                  {{Vector(x, 0.0f, 0.0f), Vector(0.0f, sideHandle, 0.0f)},
                                   {Vector(0.0f, y, 0.0f), Vector(-150.0f, 0.0f, 0.0f)},
                                   {Vector(-x, 0.0f, 0.0f), Vector(0.0f, -sideHandle, 0.0f)},
                                   {Vector(0.0f, -y, 0.0f), Vector(150.0f, 0.0f, 0.0f)}},
                                  true);
}

// A member's start on the ellipse of 1.5 times the half-sizes, in the direction of its place, and
// its linear four-second glide onto the loop.
void glideOnto(Enemy* member, PathWalker* loop, float f, float hw, float hh) {
    // f is a share of a full turn: f = 0.25 gives a = π/2 and a start of (0, 1.5·hh).
    const double a = 2.0 * 3.141592653589793 * static_cast<double>(f);
    const Vector outside(static_cast<float>(1.5 * hw * std::cos(a)), static_cast<float>(1.5 * hh * std::sin(a)), 0.0f);
    member->navigator->jumpTo(nullptr, outside, 0.0f, QEL_PI / 2.0f);
    NavMotionPathPoint* place = FormationSpawn::pathPoint(kSurroundFootballFunction, loop, f);
    place->setBlend(1, 0.25f);
    member->navigator->addMotion(place);
}

// Teammates are added in passingOrder from first; with first = 0 that is 0, 16, 1, 17, … 15, 31,
// so every chicken appears once.
void kickAround(const std::vector<Devirov*>& ring, int32_t first) {
    Football* ball = WaveSpawn::spawn<Football>(kSurroundFootballFunction, [](Football* b) {
        b->construct(2.0, 0.1, 3.0, Vector(0.0f, -30.0f, 0.0f), 0.0f);
    });
    WaveSpawn::toEnemyLayer(ball);
    for (int32_t j : WaveSurroundFootball::passingOrder(first)) ball->addTeammate(ring[static_cast<size_t>(j)]);
}

template <class Block>
Enemy* innerBlock() {
    // Every block, whatever its type, gets the same construct arguments and is marked
    // non-essential. The caller still puts it on the enemy layer and gives it its motion.
    Block* block = WaveSpawn::spawn<Block>(kSurroundFootballFunction, [](Block* b) {
        b->construct(nullptr, 1.0f, 1.0f, -QEL_PI / 8.0f, QEL_PI / 2.0f);
    });
    block->setNonEssential();
    return block;
}
}  // namespace

WaveSurroundFootball::WaveSurroundFootball() {
    introText2 = TXT_WAVESURROUNDFOOTBALL;
    bKillBonus = true;
}

void WaveSurroundFootball::local_preCreateWave() {
    Wave::local_preCreateWave();
    FormationWave::showCentreSafeZone(this);
}

std::vector<int32_t> WaveSurroundFootball::passingOrder(int32_t first) {
    std::vector<int32_t> order;
    int32_t j = first;
    for (int32_t k = 0; k < CHICKENS; ++k) {
        order.push_back(j);
        j = j + 16 <= CHICKENS - 1 ? j + 16 : j - 15;
    }
    return order;
}

// In variant 0, 48·j/32 is truncated, so j = 5 gives frame 7 and j = 31 gives frame 46. In other
// variants, j = 0–7 give 3, 8–15 give 9, 16–23 give 15 and 24–31 give 21.
int32_t WaveSurroundFootball::skinFrame(int32_t variant, int32_t j) {
    if (variant != 0) return 6 * (j / 8) + 3;
    return static_cast<int32_t>(48.0f * (static_cast<float>(j) / static_cast<float>(CHICKENS)));
}

void WaveSurroundFootball::local_createWave() {
    const char* fn = kSurroundFootballFunction;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    // The outer loop reaches 0.9 of the half-sizes and the inner 0.7, so the blocks circle inside
    // the chickens.
    PathWalker* outer = turningLoop(0.9, hw, hh, 150.0f);
    PathWalker* inner = turningLoop(0.7, hw, hh, 100.0f);
    std::vector<Devirov*> ring;
    for (int32_t j = 0; j < CHICKENS; ++j) {
        // Places are spread evenly, so chicken 8 sits at f = 0.25.
        const float f = static_cast<float>(j) / static_cast<float>(CHICKENS);
        Devirov* chicken = WaveSpawn::enemy<Devirov>(fn);
        WaveSpawn::toEnemyLayer(chicken);
        chicken->setGazeMode(2);
        chicken->setSkinStyle(0, skinFrame(variant, j));
        chicken->navigator->setOrientationMode(1);
        glideOnto(chicken, outer, f, hw, hh);
        ring.push_back(chicken);
    }
    kickAround(ring, 0);
    // The second ball starts a quarter of the ring further on.
    if (variant == 1) kickAround(ring, 8);
    for (int32_t i = 0; i < BLOCKS; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(BLOCKS);
        // Odd places take BarrierA2; even places take BarrierA3 in variant 1 and BarrierA1 in any
        // other, so two kinds alternate round the inner loop.
        Enemy* block = i % 2 != 0 ? innerBlock<BarrierA2>() : variant == 1 ? innerBlock<BarrierA3>() : innerBlock<BarrierA1>();
        WaveSpawn::toEnemyLayer(block);
        glideOnto(block, inner, f, hw, hh);
    }
}
