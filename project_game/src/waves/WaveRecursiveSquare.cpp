// WaveRecursiveSquare: the fixed centre, the bomb gliding onto it, then depth first each level's
// four corners with their eight station motions.
#include "WaveRecursiveSquare.h"

#include <cmath>

#include "Bomb.h"
#include "Devirov.h"
#include "FormationSpawn.h"
#include "FormationWave.h"
#include "GameText.h"
#include "QelMath.h"
#include "ZoravarMetal.h"

QEL_IMPLEMENT_CLASS(WaveRecursiveSquare, L"_9a33369c", 0x9a33369c, Wave::staticClass(), (qelFactory<WaveRecursiveSquare, BasicLink>))

using WaveRecursiveSquareCreateCall = FormationWave::CreateWaveCall<0x67aa04c6>;
GAME_REGISTER_CALL(WaveRecursiveSquareCreateCall)

namespace {
// Every spawn made in local_createWave and in helper is tagged with this one name, so the
// recursive helper's enemies share the label of the method that starts them.
constexpr const char* kRecursiveSquareFunction = "local_createWave";
}

WaveRecursiveSquare::WaveRecursiveSquare() { introText2 = TXT_WAVERECURSIVESQUARE; }

int32_t WaveRecursiveSquare::frameAt(Vector nominal) {
    // atan2 lies in −π..π; shifting by π and scaling maps a full turn onto 0..48, and the cast
    // truncates. A nominal place on +x, such as (200, 0), gives π/2π·48 = 24, and one on +y gives
    // 36.
    return static_cast<int32_t>((std::atan2(nominal.y, nominal.x) + QEL_PI) / (2.0f * QEL_PI) * 48.0f);
}

Vector WaveRecursiveSquare::station(float a, int32_t j, float d, float size, float* angle) {
    // Stations sit at 45° off the axes on an ellipse flattened to 0.8 in y, so the four stations
    // are the corners of a rectangle, and j steps a quarter turn in direction d. With a = 0, j =
    // 0, d = 1 and size 200, phi = 3π/4 and the station is about (−141, 113).
    const float phi = a + 3.0f * QEL_PI / 4.0f + static_cast<float>(j) * d * QEL_PI / 2.0f;
    if (angle) *angle = phi;
    return Vector(size * std::cos(phi), 0.8f * size * std::sin(phi), 0.0f);
}

void WaveRecursiveSquare::local_createWave() {
    const char* fn = kRecursiveSquareFunction;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    DummyEnemy* centre = FormationSpawn::anchor(fn, nullptr, Vector(0.0f, hh / 2.0f, 0.0f));
    // The bomb starts above the top edge and glides onto the centre over 16 s.
    Bomb* bomb = WaveSpawn::spawn<Bomb>(fn, [](Bomb* b) { b->construct(300.0f); });
    WaveSpawn::toEnemyLayer(bomb);
    bomb->navigator->jumpTo(centre, Vector(0.0f, 1.15f * hh, 0.0f), 0.0f, 0.0f);
    NavMotionPoint* onCentre = WaveSpawn::point(fn, Vector(0.0f, 0.0f, 0.0f), 0.0f);
    onCentre->setBlend(6, 0.0625f);
    onCentre->setAnchor(centre);
    bomb->navigator->addMotion(onCentre);
    // Sizes 200 and 100 make anchor levels and 50 makes chickens, so the fractal has 4 + 16
    // anchors and 64 chickens.
    helper(centre, 1.0f, Vector(0.0f, 0.0f, 0.0f), FIRST_SIZE, hh);
}

void WaveRecursiveSquare::helper(GameObject* anchor, float direction, Vector centre, float size, float hh) {
    const char* fn = kRecursiveSquareFunction;
    const bool level = size >= ANCHOR_SIZE_MIN;
    for (int32_t k = 0; k < 4; ++k) {
        const float a = static_cast<float>(k) * QEL_PI / 2.0f;
        // The nominal place lies on the unturned circle, summed over the levels; it picks the skin
        // frame and becomes the child level's centre.
        const Vector nominal(centre.x + size * std::cos(a), centre.y + size * std::sin(a), 0.0f);
        Enemy* corner = nullptr;
        if (level) {
            corner = WaveSpawn::enemy<DummyEnemy>(fn);
            corner->navigator->setLoop(1);
        } else {
            Devirov* chicken = variant == 0 ? WaveSpawn::enemy<Devirov>(fn) : WaveSpawn::enemy<ZoravarMetal>(fn);
            chicken->setSkinStyle(variant == 0 ? 0 : 1, frameAt(nominal));
            chicken->setGazeMode(2);
            chicken->navigator->setOrientationMode(1);
            // The fly-in start goes after the first round; the stations repeat.
            chicken->navigator->setLoop(2);
            chicken->navigator->jumpTo(nullptr, Vector(0.0f, 1.15f * hh, 0.0f), 0.0f, -QEL_PI / 2.0f);
            corner = chicken;
        }
        WaveSpawn::toEnemyLayer(corner);
        // Four 4 s stops, each followed by a 1 s wait, give a quarter turn every 5 s. Both motions
        // are in the anchor's frame, so each corner is carried along as its anchor moves.
        for (int32_t j = 0; j < 4; ++j) {
            float phi = 0.0f;
            const Vector at = station(a, j, direction, size, &phi);
            // An anchor carries its station's angle only where whole sub-fractals turn with it.
            const float angle = !level || variant != 0 ? phi : 0.0f;
            NavMotionPoint* stop = WaveSpawn::point(fn, at, angle);
            stop->setBlend(6, 0.25f);
            stop->setDuration(4.0);
            stop->setAnchor(anchor);
            corner->navigator->addMotion(stop);
            NavMotionWait* rest = WaveSpawn::wait(fn, 1.0);
            rest->setAnchor(anchor);
            corner->navigator->addMotion(rest);
        }
        // In variant 0 each deeper level turns the other way. The size halves at each step, and 50
        // falls below ANCHOR_SIZE_MIN, which ends the recursion.
        if (level) helper(corner, variant == 0 ? -direction : direction, nominal, size / 2.0f, hh);
    }
}
