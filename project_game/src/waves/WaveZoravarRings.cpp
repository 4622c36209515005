// WaveZoravarRings: the release group, then ring by ring its open arc and its chickens (shielded
// in variant 1).
#include "WaveZoravarRings.h"

#include <algorithm>
#include <cmath>

#include "BubbleShield.h"
#include "Devirov.h"
#include "FormationSpawn.h"
#include "GameCall.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "InterpolatedValue.h"
#include "QelMath.h"

QEL_IMPLEMENT_CLASS(WaveZoravarRings, L"_7ae6c88b", 0x7ae6c88b, Wave::staticClass(), (qelFactory<WaveZoravarRings, BasicLink>))

// The class's own preparation and creation calls; the controller sends the base's, which reach
// the overrides.
using RpcZoravarRingsPrepare = GameCall<0x75e8433c, 3, &Wave::local_preCreateWaveCall>;
using RpcZoravarRingsCreate = GameCall<0x50043dd5, 3, &Wave::local_createWaveCall>;
GAME_REGISTER_CALL(RpcZoravarRingsPrepare)
GAME_REGISTER_CALL(RpcZoravarRingsCreate)

namespace {
constexpr const char* kZoravarRingsFunction = "local_createWave";
// Double-precision pi for the arc angles and tangents, which are computed in double.
constexpr double kZoravarRingsPi = 3.14159265358979323846;
}  // namespace

WaveZoravarRings::WaveZoravarRings() { introText2 = TXT_WAVEZORAVARRINGS; }

void WaveZoravarRings::local_preCreateWave() {
    Wave::local_preCreateWave();
    // Set during preparation so the larger scale is already in place when local_createWave reads
    // the playfield rect.
    if (variant == 1) playfieldScale = kShieldedScale;
}

WaveZoravarRings::Ring WaveZoravarRings::ring(int32_t r, float h) {
    Ring out{};
    // t runs 0, 0.2, 0.4, 0.6, 0.8 over the five rings, so the last ring never reaches the 5π/8
    // end of the interpolation.
    out.spread = InterpolatedValue::interpolate(7, QEL_PI_2, 5.0f * QEL_PI / 8.0f, static_cast<float>(r) / 5.0f);
    // With h = 800 the radii are 500, 570, 640, 710 and 780, each ring further out and so lower.
    out.radius = 70.0 * r + static_cast<double>(h) / 2.0 * 1.25;
    // The arc is centred on 3π/2, straight below the centre, and spans 1.1 times the spread. For
    // ring 0, spread π/2 gives half ≈ 0.864 rad.
    const double half = out.spread * 1.1 * 0.5;
    out.a0 = 3.0 * kZoravarRingsPi / 2.0 - half;
    out.a1 = 3.0 * kZoravarRingsPi / 2.0 + half;
    // Arc angle times radius: ring 0 at h = 800 gives about 1.728 × 500 ≈ 864, which truncates to
    // 8 chickens.
    out.length = (out.a1 - out.a0) * out.radius;
    out.chickens = std::max(0, static_cast<int32_t>(out.length / 100.0));
    return out;
}

int32_t WaveZoravarRings::chickenCount(float h) {
    int32_t n = 0;
    // Calls the same ring() as creation, so the total matches what local_createWave spawns for
    // that height.
    for (int32_t r = 0; r < kRings; ++r) n += ring(r, h).chickens;
    return n;
}

void WaveZoravarRings::local_createWave() {
    const char* fn = kZoravarRingsFunction;
    const bool shielded = variant == 1;
    GroupDelay* release = WaveSpawn::spawn<GroupDelay>(fn, [](GroupDelay* g) { g->construct(0.0, kReleaseGap, kReleaseGap); });
    WaveSpawn::toEnemyLayer(release);
    PlayRect rect = controller()->getPlayfieldRect();
    // The full playfield height, so the rings hang from a centre one whole height up.
    const float centreY = rect.top - rect.bottom;
    for (int32_t r = 0; r < kRings; ++r) {
        rect = controller()->getPlayfieldRect();
        const Ring shape = ring(r, rect.top - rect.bottom);
        // Even rings start at a0 and step towards a1; odd rings start at a1 and step back.
        const double d = r % 2 == 0 ? 1.0 : -1.0;
        const double start = d > 0.0 ? shape.a0 : shape.a1;
        const double span = shape.a1 - shape.a0;
        PathWalker* track = WaveSpawn::spawn<PathWalker>(fn, [](PathWalker* w) { w->setMotion(0, 0.1f, 0.0f); });
        WaveSpawn::toPathLayer(track);
        // A looping track lets riders wrap from one end of the arc to the other.
        track->setLoop(true);
        const double tangentLength = shape.length / 7.5;
        for (int32_t k = 0; k < 4; ++k) {
            // Four points at thirds of the span. For ring 0 at h = 800 they are about 0.576 rad
            // apart.
            const double phi = start + d * k * span / 3.0;
            const Vector at(static_cast<float>(shape.radius * std::cos(phi)),
                            static_cast<float>(centreY + shape.radius * std::sin(phi)), 0.0f);
            // The tangent is perpendicular to the radius and turned by d, so it points along the
            // direction of travel. Its length is a 7.5th of the arc length.
            const Vector tangent(static_cast<float>(tangentLength * std::cos(phi + d * kZoravarRingsPi / 2.0)),
                                 static_cast<float>(tangentLength * std::sin(phi + d * kZoravarRingsPi / 2.0)), 0.0f);
            track->addPoint(at, tangent);
        }
        for (int32_t m = 0; m < shape.chickens; ++m) {
            Devirov* chicken = WaveSpawn::enemy<Devirov>(fn);
            release->sendAddMember(chicken);
            // Each ring gets its own skin frame: 0, 8, 16, 24, 32.
            chicken->setSkinStyle(0, 8 * r);
            chicken->setGazeMode(2);
            chicken->navigator->setOrientationMode(1);
            rect = controller()->getPlayfieldRect();
            // Chickens wait at the side edge opposite their direction of travel (even rings at the
            // left), at 0.75 of the height.
            const float waitX = static_cast<float>(-d) * (rect.right - rect.left) / 2.0f;
            chicken->navigator->jumpTo(nullptr, Vector(waitX, 0.75f * (rect.top - rect.bottom), 0.0f), 0.0f, QEL_PI_2);
            NavMotionPathPoint* place =
                FormationSpawn::pathPoint(fn, track, static_cast<float>(m) / static_cast<float>(shape.chickens));
            place->setBlend(3, 0.25f);
            chicken->navigator->addMotion(place);
            if (shielded) {
                // This is drawn only in variant 1, so the unshielded variant makes no draws here.
                const double delay = THEROLE->netRandom.getF(4.0f);
                BubbleShield* shield = WaveSpawn::spawn<BubbleShield>(fn, [&](BubbleShield* s) {
                    s->construct(chicken, nullptr, 40.0f, static_cast<float>(delay), 2.0f, 2.0f);
                });
                // Pins the shield to its chicken at zero offset so the two move together.
                shield->navigator->jumpTo(chicken, Vector(0.0f, 0.0f, 0.0f), 0.0f, 0.0f);
                WaveSpawn::toEnemyLayer(shield);
            }
        }
    }
}
