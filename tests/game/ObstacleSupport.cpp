// ObstacleSupport: the test wave and the makers of the obstacles.
#include "ObstacleSupport.h"

#include <utility>

#include <gtest/gtest.h>

#include "Bomb.h"
#include "CollisionCircle.h"
#include "Feather.h"
#include "GameController.h"
#include "Logger.h"
#include "Safebox.h"
#include "SupernovaChunk.h"
#include "Wave.h"
#include "WaveSpawn.h"
#include "WaveTable.h"
#include "WavesSupport.h"

namespace obstacletest {

namespace {
// Each maker hands this name to WaveSpawn::spawn; it is the wave method from which ObstacleWave
// runs the makers.
constexpr const char* kObstacleFunction = "local_createWave";

// A function-local static: ObstacleWaves fills it, ObstacleWave::local_createWave reads it, and
// the destructor of ObstacleWaves empties it, so only one list is live at a time.
std::vector<Placing>& obstacleList() {
    static std::vector<Placing> list;
    return list;
}

// Navigator-driven obstacles start where the placing says and stay there.
void holdAt(Enemy* e, const Placing& p) { e->navigator->jumpTo(nullptr, p.where, p.where.z, p.angle); }

GameObject* makeBomb(const Placing& p) {
    // A size of zero or less falls back to 200: a placing of 250 gives 250, one of 0 gives 200.
    Bomb* b = WaveSpawn::spawn<Bomb>(kObstacleFunction, [&](Bomb* o) { o->construct(p.size > 0.0f ? p.size : 200.0f); });
    holdAt(b, p);
    WaveSpawn::toEnemyLayer(b);
    return b;
}
GameObject* makeFeather(const Placing& p) {
    Feather* f = WaveSpawn::spawn<Feather>(kObstacleFunction, [&](Feather* o) {
        o->construct(p.coin, p.where, p.where.z, p.speed, p.angle, p.size > 0.0f ? p.size : 1.0f);
    });
    // Unlike the held obstacles, a feather drifts by its own speed and angle and goes to the
    // debris layer, not the enemy layer.
    QelBase::rpcAddChild(GameController::find()->layer(GameController::LAYER_DEBRIS), f);
    return f;
}
GameObject* makeSafebox(const Placing& p) {
    Safebox* s = WaveSpawn::spawn<Safebox>(kObstacleFunction, [](Safebox* o) { o->construct(); });
    holdAt(s, p);
    WaveSpawn::toEnemyLayer(s);
    return s;
}
GameObject* makeRock(const Placing& p) {
    SupernovaChunk* c = WaveSpawn::spawn<SupernovaChunk>(kObstacleFunction, [&](SupernovaChunk* o) {
        // The float size is truncated to an integer, so 2.0 gives size 2 and 1.9 gives 1; the rock
        // drifts with the placing's speed and angle.
        o->construct(static_cast<int32_t>(p.size), p.where, p.where.z, p.speed, p.angle);
    });
    WaveSpawn::toEnemyLayer(c);
    return c;
}

// A linear search where the first row with the kind wins; a kind not listed yields null.
ObstacleMaker obstacleMakerOf(const std::string& kind) {
    for (const ObstacleRow& row : obstacleMakers())
        if (row.kind == kind) return row.make;
    return nullptr;
}

// Makes the list in order on every peer and stays open.
class ObstacleWave : public Wave {
    QEL_DECLARE_CLASS()
public:
    // Never over, so the wave stays open and the placed obstacles are left alone.
    bool isWaveOver() override { return false; }
    void local_createWave() override {
        for (const Placing& p : obstacleList()) {
            // An unknown kind is logged and skipped, and the rest of the list is still made.
            if (ObstacleMaker make = obstacleMakerOf(p.kind)) make(p);
            else QEL_LOG(L"The test wave has no maker for '%s'.", utf8ToWide(p.kind).c_str());
        }
    }
};
}  // namespace

QEL_IMPLEMENT_CLASS(ObstacleWave, L"_0b57ac01", 0x0b57ac01, Wave::staticClass(), (qelFactory<ObstacleWave, BasicLink>))

std::vector<ObstacleRow>& obstacleMakers() {
    static std::vector<ObstacleRow> rows = {
        {"bomb", &makeBomb},
        {"feather", &makeFeather},
        {"safebox", &makeSafebox},
        {"rock", &makeRock},
    };
    return rows;
}

// Appends and always returns true; since lookup stops at the first match, an already listed kind
// keeps its earlier maker.
bool addObstacleMaker(const std::string& kind, ObstacleMaker make) {
    obstacleMakers().push_back({kind, make});
    return true;
}

ObstacleWaves::ObstacleWaves(std::vector<Placing> list) {
    obstacleList() = std::move(list);
    WaveTable::setWaveClassForTests(&ObstacleWave::staticClass);
}
ObstacleWaves::~ObstacleWaves() {
    WaveTable::setWaveClassForTests(nullptr);
    obstacleList().clear();
}

bool playObstacles(gametest::GameHarness& game, int32_t planet, int32_t waveInPlanet) {
    // Planet and wave combine as planet times ten plus wave: planet 2, wave 3 plays wave 23.
    return gametest::playWave(game, planet * 10 + waveInPlanet);
}

GameObject* addObstacle(gametest::GameHarness& game, const Placing& placing) {
    NetRole* saved = THEROLE;
    // Makers run as the server so the object is made there and the clients get copies; the
    // caller's role is restored before any failure is reported.
    THEROLE = game.server();
    ObstacleMaker make = obstacleMakerOf(placing.kind);
    GameObject* made = make ? make(placing) : nullptr;
    THEROLE = saved;
    if (!make) ADD_FAILURE() << "no obstacle maker for '" << placing.kind << "'";
    return made;
}

void strike(gametest::GameHarness& game, Enemy* enemy, GameObject* source, int32_t amount, uint32_t bits, Vector where) {
    NetRole* saved = THEROLE;
    THEROLE = game.server();
    // Damage goes through the enemy's first hit circle, so the enemy must have at least one.
    auto* circle = static_cast<CollisionCircle*>(enemy->collisionCircles.firstChild);
    circle->sendDamage(source, amount, bits, Vector(where.x, where.y, 0.0f), where.z);
    THEROLE = saved;
}

}  // namespace obstacletest
