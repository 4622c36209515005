// WaveOverlappingSquares: per square of each grid, its track, then its two riders, each followed
// by its place on the track.
#include "WaveOverlappingSquares.h"

#include "Astronaut.h"
#include "Chick.h"
#include "Devirov.h"
#include "FormationSpawn.h"
#include "FormationWave.h"
#include "GameText.h"
#include "QelMath.h"

QEL_IMPLEMENT_CLASS(WaveOverlappingSquares, L"_dd5e4a3e", 0xdd5e4a3e, Wave::staticClass(), (qelFactory<WaveOverlappingSquares, BasicLink>))

using WaveOverlappingSquaresPreCreateCall = FormationWave::PreCreateWaveCall<0xb64f3d2f>;
using WaveOverlappingSquaresCreateCall = FormationWave::CreateWaveCall<0xa54d44a8>;
GAME_REGISTER_CALL(WaveOverlappingSquaresPreCreateCall)
GAME_REGISTER_CALL(WaveOverlappingSquaresCreateCall)

namespace {
constexpr const char* kOverlappingSquaresFunction = "local_createWave";

// A square of side 100 with rounded corners round the centre, ridden from the top right corner
// towards the top left one when the speed is positive.
PathWalker* squareTrack(Vector c, float speed) {
    // The signed speed sets both the pace and the direction of travel. At 0.1 a lap takes 10 s,
    // and the negative speed of the second grid runs the square the other way.
    PathWalker* track =
        WaveSpawn::spawn<PathWalker>(kOverlappingSquaresFunction, [&](PathWalker* w) { w->setMotion(2, speed, 0.0f); });
    const float h = WaveOverlappingSquares::HALF_SIDE;
    // Each corner's tangent points diagonally, so the path rounds the corner instead of meeting it
    // at a point.
    FormationWave::addPoints(track, {{Vector(c.x + h, c.y + h, 0.0f), Vector(-25.0f, 25.0f, 0.0f)},
                                     {Vector(c.x - h, c.y + h, 0.0f), Vector(-25.0f, -25.0f, 0.0f)},
                                     {Vector(c.x - h, c.y - h, 0.0f), Vector(25.0f, -25.0f, 0.0f)},
                                     {Vector(c.x + h, c.y - h, 0.0f), Vector(25.0f, 25.0f, 0.0f)}});
    // Closing the path joins the bottom-right corner back to the top-right one, making the track a
    // loop.
    track->closePath();
    WaveSpawn::toPathLayer(track);
    return track;
}

// The enemy starts at the x given above the top edge and glides onto its track point over 5 s.
void ride(Enemy* e, PathWalker* track, float param, float startX, float hh) {
    e->navigator->setOrientationMode(1);
    WaveSpawn::toEnemyLayer(e);
    // Each enemy starts just above the top edge with a heading of a quarter turn, straight up.
    e->navigator->jumpTo(nullptr, Vector(startX, 1.15f * hh, 0.0f), 0.0f, QEL_PI / 2.0f);
    NavMotionPathPoint* place = FormationSpawn::pathPoint(kOverlappingSquaresFunction, track, param);
    // A blend rate of 0.2 spreads the glide onto the track over 5 s.
    place->setBlend(3, 0.2f);
    e->navigator->addMotion(place);
}
}  // namespace

WaveOverlappingSquares::WaveOverlappingSquares() { introText2 = TXT_WAVEOVERLAPPINGSQUARES; }

void WaveOverlappingSquares::local_preCreateWave() {
    Wave::local_preCreateWave();
    // This is set after the base call, so 1.5 is the scale the wave goes on with.
    playfieldScale = 1.5f;
}

Vector WaveOverlappingSquares::firstGridCentre(int32_t column, int32_t row) {
    // The columns lie at -250, -125, 0, 125 and 250 and the rows at 350, 225, 100, -25 and -150,
    // each 125 apart.
    return Vector(static_cast<float>(column) * 0.25f * 500.0f - 250.0f, static_cast<float>(row) * -0.25f * 500.0f + 350.0f, 0.0f);
}

Vector WaveOverlappingSquares::secondGridCentre(int32_t column, int32_t row) {
    // These centres lie at about -188, -63, 63 and 188 across and at 288, 163, 37 and -88 down.
    // That puts them close to the midpoints between the first grid's centres, so the squares of
    // the two grids overlap.
    return Vector(-188.0f + 376.0f * static_cast<float>(column) / 3.0f, 288.0f - 376.0f * static_cast<float>(row) / 3.0f, 0.0f);
}

void WaveOverlappingSquares::local_createWave() {
    const char* fn = kOverlappingSquaresFunction;
    float hw = 0.0f, hh = 0.0f;
    // Square (2, 2) is the middle of the first grid, at (0, 100); its riders are astronauts and
    // all the others are chicks.
    for (int32_t i = 0; i < 5; ++i)
        for (int32_t j = 0; j < 5; ++j) {
            const Vector c = firstGridCentre(i, j);
            PathWalker* track = squareTrack(c, LAPS_PER_SECOND);
            // Track parameters 0 and 0.5 put the two riders of a square on opposite sides of it.
            for (int32_t k = 0; k < 2; ++k) {
                Enemy* e = i == 2 && j == 2 ? static_cast<Enemy*>(WaveSpawn::enemy<Astronaut>(fn))
                                            : static_cast<Enemy*>(WaveSpawn::enemy<Chick>(fn));
                playfieldHalves(hw, hh);
                // The start is twice the centre's x, which fans the entries out. For example, the
                // square at x = 250 sends its riders in from x = 500.
                ride(e, track, 0.5f * static_cast<float>(k), 2.0f * c.x, hh);
            }
        }
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t j = 0; j < 4; ++j) {
            const Vector c = secondGridCentre(i, j);
            PathWalker* track = squareTrack(c, -LAPS_PER_SECOND);
            for (int32_t k = 0; k < 2; ++k) {
                Devirov* chicken = WaveSpawn::enemy<Devirov>(fn);
                // The two chickens of a square wear different skins, 11 and 35.
                chicken->setSkinStyle(0, k == 0 ? 11 : 35);
                chicken->setGazeMode(2);
                playfieldHalves(hw, hh);
                // Parameters 0.125 and 0.625 keep the chickens an eighth of a lap from the
                // positions the chicks hold, and starting at three times the centre's x spreads
                // them wider than the chicks.
                ride(chicken, track, 0.5f * static_cast<float>(k) + 0.125f, 3.0f * c.x, hh);
            }
        }
}
