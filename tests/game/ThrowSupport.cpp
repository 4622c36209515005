// ThrowSupport: the throws, their rows among the obstacle makers, the quiet game and the droids.
#include "ThrowSupport.h"

#include "BulletLaunchChick.h"
#include "BulletLaunchFood.h"
#include "BulletLaunchZoravar.h"
#include "DroidA.h"
#include "Navigator.h"
#include "ObstacleSupport.h"

namespace throwtest {

void intoEnemyShots(QelBase* thrown) {
    QelBase::rpcNetConstruct(thrown);
    QelBase::rpcNetPostConstruct(thrown);
    QelBase::rpcAddChild(GameController::find()->layer(GameController::LAYER_ENEMYSHOTS), thrown);
}

BulletLaunchFood* launchFood(int32_t kind, Vector where, float angle, float speed) {
    BulletLaunchFood* food = new BulletLaunchFood();
    THEROLE->registerObject(food);
    food->launch(kind, where, 0.0f, angle, speed);
    intoEnemyShots(food);
    return food;
}

namespace {
// The throws as obstacles of the test wave: where, speed and angle of the placing; food's kind
// is its coin.
template <class T>
GameObject* makeThrownAnimal(const obstacletest::Placing& p) {
    return launchAnimal<T>(p.where, p.angle, p.speed);
}
GameObject* makeThrownFood(const obstacletest::Placing& p) { return launchFood(p.coin, p.where, p.angle, p.speed); }
const bool kThrowMakers = obstacletest::addObstacleMaker("chick", &makeThrownAnimal<BulletLaunchChick>) &&
                          obstacletest::addObstacleMaker("chicken", &makeThrownAnimal<BulletLaunchZoravar>) &&
                          obstacletest::addObstacleMaker("food", &makeThrownFood);
}  // namespace

ThrowGame::ThrowGame(int32_t players)
    : quiet(std::make_unique<gametest::PlainWaves>(gametest::PlainWaves::NEVER_END)),
      harness(std::make_unique<gametest::GameHarness>(players)) {
    // The camera settles into its view in the first second and a half.
    harness->runFor(2.0);
}

BulletLaunchFood* ThrowGame::throwFood(int32_t kind, Vector where, float angle, float speed) {
    THEROLE = server();
    BulletLaunchFood* food = launchFood(kind, where, angle, speed);
    THEROLE = nullptr;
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
