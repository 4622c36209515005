// WaveSurroundMorph: per ring its three turning shapes and its members, each holding one place on
// every shape and gliding from one to the next. No random draws.
#include "WaveSurroundMorph.h"

#include <cmath>

#include "BarrierA1.h"
#include "BarrierA2.h"
#include "BarrierA3.h"
#include "Chick.h"
#include "Devirov.h"
#include "FormationWave.h"
#include "GameText.h"
#include "NavMotionPathPoint.h"
#include "PathWalker.h"
#include "QelMath.h"
#include "WaveSpawn.h"
#include "ZoravarMetal.h"

// Builds three concentric rings whose members cycle through four places, ellipse, star, square,
// star, on three turning closed shapes per ring, each place reached in four seconds. Ring sizes,
// shape radii and speeds come from kMorphRings, indexed by the Ring enum. square, ellipse and star
// turn a ring's row and the playfield half-sizes into path points, and morphShape makes each into
// a closed PathWalker. morphMember picks each member's enemy type by ring and variant.
QEL_IMPLEMENT_CLASS(WaveSurroundMorph, L"_f4ff0a9b", 0xf4ff0a9b, Wave::staticClass(), (qelFactory<WaveSurroundMorph, BasicLink>))

using WaveSurroundMorphPreCreateCall = FormationWave::PreCreateWaveCall<0x10124dcc>;
using WaveSurroundMorphCreateCall = FormationWave::CreateWaveCall<0x1d97d265>;
GAME_REGISTER_CALL(WaveSurroundMorphPreCreateCall)
GAME_REGISTER_CALL(WaveSurroundMorphCreateCall)

namespace {
constexpr const char* kWaveSurroundMorphFunction = "local_createWave";
constexpr float kWaveSurroundMorphPi = QEL_PI;

// There is one row per Ring in enum order. The outer ring's ellipse spans 0.95 of the half-sizes;
// its star tips reach 1.2 of the half-height and its notches 0.6 of that, which is 0.72·h.
const WaveSurroundMorph::RingShape kMorphRings[WaveSurroundMorph::RINGS] = {
    {32, 0.95f, 1.2f, 0.6f, 0.15f},
    {24, 0.8f, 0.9f, 0.5f, 0.05f},
    {8, 0.6f, 0.6f, 0.5f, 0.05f},
};

// All three shapes of a ring share the ring's speed; the mode passed through is 2 for squares and
// 0 for ellipses and stars.
PathWalker* morphShape(int32_t mode, float speed, const std::vector<WaveSurroundMorph::PathPoint>& points) {
    PathWalker* shape =
        WaveSpawn::spawn<PathWalker>(kWaveSurroundMorphFunction, [&](PathWalker* w) { w->setMotion(mode, speed, 0.0f); });
    WaveSpawn::toPathLayer(shape);
    FormationWave::addPoints(shape, points);
    shape->closePath();
    return shape;
}

// A block of a ring: optional, so it holds the wave only until the last required enemy is gone.
template <class Block>
Enemy* morphBlock() {
    Block* block = WaveSpawn::spawn<Block>(kWaveSurroundMorphFunction, [](Block* b) {
        b->construct(nullptr, 1.0f, 1.0f, 0.0f, kWaveSurroundMorphPi / 2.0f);
    });
    block->setNonEssential();
    return block;
}

// body 0 spawns a Devirov and any other value a ZoravarMetal, which the conditional holds as a
// Devirov*. body is then reused as the first skin-style argument.
Devirov* morphChicken(int32_t body, int32_t frame) {
    Devirov* chicken = body == 0 ? WaveSpawn::enemy<Devirov>(kWaveSurroundMorphFunction)
                                 : WaveSpawn::enemy<ZoravarMetal>(kWaveSurroundMorphFunction);
    chicken->setSkinStyle(body, frame);
    chicken->setGazeMode(1);
    return chicken;
}

// firstVariant means variant 0. The outer ring gets chicks or else metal chickens, the middle ring
// chickens or else BarrierA2 blocks, and the inner ring BarrierA1 or else BarrierA3 blocks.
Enemy* morphMember(WaveSurroundMorph::Ring ring, bool firstVariant) {
    switch (ring) {
    case WaveSurroundMorph::OUTER:
        if (firstVariant) {
            Chick* chick = WaveSpawn::enemy<Chick>(kWaveSurroundMorphFunction);
            chick->navigator->setOrientationMode(1);
            return chick;
        }
        return morphChicken(1, -8);
    case WaveSurroundMorph::MIDDLE:
        return firstVariant ? static_cast<Enemy*>(morphChicken(0, -16)) : morphBlock<BarrierA2>();
    default:
        return firstVariant ? morphBlock<BarrierA1>() : morphBlock<BarrierA3>();
    }
}

// Gives a place at param along one shape, reached over four seconds; each member gets four of
// these.
NavMotionPathPoint* morphPlace(PathWalker* shape, float param) {
    NavMotionPathPoint* place = WaveSpawn::spawn<NavMotionPathPoint>(
        kWaveSurroundMorphFunction, [&](NavMotionPathPoint* m) { m->setPath(shape, param); });
    place->setBlend(1, 0.25f);
    place->setDuration(4.0);
    return place;
}
}  // namespace

WaveSurroundMorph::WaveSurroundMorph() {
    introText2 = TXT_WAVESURROUNDMORPH;
    bKillBonus = true;
}

void WaveSurroundMorph::local_preCreateWave() {
    Wave::local_preCreateWave();
    FormationWave::enlargeForVariantOne(this);
    FormationWave::showCentreSafeZone(this);
}

// Indexes the table by enum value, so only OUTER, MIDDLE and INNER are valid; RINGS lies past its
// end.
const WaveSurroundMorph::RingShape& WaveSurroundMorph::ringShape(Ring ring) { return kMorphRings[ring]; }

std::vector<WaveSurroundMorph::PathPoint> WaveSurroundMorph::square(const RingShape& ring, float w, float h, float s) {
    // Through the corners with diagonal handles, so the sides bow outwards.
    const float x = ring.k * w, y = ring.k * h, t = 200.0f * s;
    // Corners run top-right, top-left, bottom-left, bottom-right; with k = 0.95 and w = 400 they
    // sit at x = ±380.
    return {{Vector(x, y, 0.0f), Vector(-t, t, 0.0f)},
            {Vector(-x, y, 0.0f), Vector(-t, -t, 0.0f)},
            {Vector(-x, -y, 0.0f), Vector(t, -t, 0.0f)},
            {Vector(x, -y, 0.0f), Vector(t, t, 0.0f)}};
}

std::vector<WaveSurroundMorph::PathPoint> WaveSurroundMorph::ellipse(const RingShape& ring, float w, float h, float s) {
    const float x = ring.k * w, y = ring.k * h, t = 150.0f * s;
    return {{Vector(x, 0.0f, 0.0f), Vector(0.0f, t, 0.0f)},
            {Vector(0.0f, y, 0.0f), Vector(-t, 0.0f, 0.0f)},
            {Vector(-x, 0.0f, 0.0f), Vector(0.0f, -t, 0.0f)},
            {Vector(0.0f, -y, 0.0f), Vector(t, 0.0f, 0.0f)}};
}

std::vector<WaveSurroundMorph::PathPoint> WaveSurroundMorph::star(const RingShape& ring, float h, float s) {
    std::vector<PathPoint> points;
    for (int32_t j = 0; j < 10; ++j) {
        // Ten points lie 36° apart, starting at 18°. Even j are tips at R·h and odd j are notches
        // at q·R·h, with x stretched by 1.2. Each handle is the circle's tangent at that angle
        // scaled by s/8. For the inner ring, tips sit at 0.6·h and notches at 0.3·h.
        const float theta = 2.0f * kWaveSurroundMorphPi * static_cast<float>(j) / 10.0f + kWaveSurroundMorphPi / 10.0f;
        const float r = j % 2 == 0 ? ring.R * h : ring.q * ring.R * h;
        points.push_back({Vector(1.2f * r * std::cos(theta), r * std::sin(theta), 0.0f),
                          Vector(-1.2f * r * std::sin(theta) * (s / 8.0f), r * std::cos(theta) * (s / 8.0f), 0.0f)});
    }
    return points;
}

void WaveSurroundMorph::local_createWave() {
    float w = 0.0f, h = 0.0f;
    playfieldHalves(w, h);
    const float s = playfieldScale;
    for (int32_t r = 0; r < RINGS; ++r) {
        const Ring ring = static_cast<Ring>(r);
        const RingShape& shape = ringShape(ring);
        PathWalker* squareShape = morphShape(2, shape.speed, square(shape, w, h, s));
        PathWalker* ellipseShape = morphShape(0, shape.speed, ellipse(shape, w, h, s));
        PathWalker* starShape = morphShape(0, shape.speed, star(shape, h, s));
        for (int32_t i = 0; i < shape.members; ++i) {
            // Member 8 of the outer 32 has a = 0.25. Its ellipse place is at 0.375 and its start
            // at 135°, beyond the top-left corner at (−1.06·w, 1.06·h).
            const float a = static_cast<float>(i) / static_cast<float>(shape.members);
            Enemy* member = morphMember(ring, variant == 0);
            WaveSpawn::toEnemyLayer(member);
            // Only the inner ring, which is blocks in every variant, gets orientation mode 5.
            if (ring == INNER) member->navigator->setOrientationMode(5);
            // Ellipse, star, square, star, and round again; the jump point goes after its first use.
            member->navigator->setLoop(2);
            // The ellipse starts at 0 degrees and the square at its corner near 45: an eighth of a
            // turn keeps each member on about the same bearing on every shape, and beyond the edge
            // on that bearing to begin with.
            const double phi = 2.0 * 3.141592653589793 * (static_cast<double>(a) + 0.125);
            member->navigator->jumpTo(nullptr,
                                      Vector(static_cast<float>(1.5 * w * std::cos(phi)), static_cast<float>(1.5 * h * std::sin(phi)), 0.0f),
                                      0.0f, kWaveSurroundMorphPi / 2.0f);
            member->navigator->addMotion(morphPlace(ellipseShape, a + 0.125f));
            member->navigator->addMotion(morphPlace(starShape, a));
            member->navigator->addMotion(morphPlace(squareShape, a));
            member->navigator->addMotion(morphPlace(starShape, a));
        }
    }
}
