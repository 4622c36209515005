// ThrowSupport: the quiet game, the throws and the droids.
#include "ThrowSupport.h"

#include "BulletLaunchFood.h"
#include "DroidA.h"
#include "Navigator.h"

namespace throwtest {

ThrowGame::ThrowGame(int32_t players)
    : quiet(std::make_unique<gametest::PlainWaves>(gametest::PlainWaves::NEVER_END)),
      harness(std::make_unique<gametest::GameHarness>(players)) {
    // The camera settles into its view in the first second and a half.
    harness->runFor(2.0);
}

void ThrowGame::finish(QelBase* thrown) {
    QelBase::rpcNetConstruct(thrown);
    QelBase::rpcNetPostConstruct(thrown);
    QelBase::rpcAddChild(harness->controller(server())->layer(GameController::LAYER_ENEMYSHOTS), thrown);
    THEROLE = nullptr;
}

BulletLaunchFood* ThrowGame::throwFood(int32_t kind, Vector where, float angle, float speed) {
    THEROLE = server();
    BulletLaunchFood* food = new BulletLaunchFood();
    server()->registerObject(food);
    food->launch(kind, where, 0.0f, angle, speed);
    finish(food);
    return food;
}

DroidA* ThrowGame::spawnDroid(Vector where) {
    THEROLE = server();
    DroidA* d = new DroidA();
    server()->registerObject(d);
    d->construct();
    QelBase::rpcNetConstruct(d);
    QelBase::rpcNetPostConstruct(d);
    QelBase::rpcAddChild(harness->controller(server())->layer(GameController::LAYER_ENEMIES), d);
    d->navigator->jumpTo(nullptr, where, 0.0f, 0.0f);
    THEROLE = nullptr;
    return d;
}

}  // namespace throwtest
