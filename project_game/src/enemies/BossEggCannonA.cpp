// BossEggCannonA: the route of the visit.
#include "BossEggCannonA.h"

#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "Logger.h"
#include "Skin.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(BossEggCannonA, L"_a9eaa048", 0xa9eaa048, Enemy::staticClass(), (qelFactory<BossEggCannonA, BasicLink>))

using RpcEggCannonAConstruct = GameCall<0x4d822eb0, 3, &Enemy::local_constructCall>;
GAME_REGISTER_CALL(RpcEggCannonAConstruct)

BossEggCannonA::BossEggCannonA() { pSkin = findResource<Skin>(L"bossEggCannon:1"); }

void BossEggCannonA::construct() { RpcEggCannonAConstruct::send(this); }

void BossEggCannonA::local_construct() {
    QEL_LOG(L"stand-in: BossEggCannonA passes by as a body and a route only");
    Enemy::local_construct();
    GameController* gc = GameController::find();
    setScaleXY(gc->playfieldScale);
    const float r = gc->getPlayfieldRect().right;
    Navigator* nav = navigator.get();
    nav->setOrientationMode(0);
    nav->jumpTo(nullptr, Vector(1.5f * r, 0.0f, 0.0f), 0.0f, 0.0f);
    NavMotionPoint* in = WaveSpawn::point(__func__, Vector(r - 110.0f * gc->playfieldScale, 0.0f, 0.0f), 0.0f);
    in->setBlend(3, 0.25f);
    in->setDuration(4.0);
    nav->addMotion(in);
    nav->addMotion(WaveSpawn::wait(__func__, 3.0));
    NavMotionPoint* out = WaveSpawn::point(__func__, Vector(1.5f * r, 0.0f, 0.0f), 0.0f);
    out->setBlend(2, 0.25f);
    out->setDuration(4.0);
    nav->addMotion(out);
    nav->addMotion(WaveSpawn::removal(__func__));
}

void BossEggCannonA::tick(double total, double dt) {
    followNavigator(total, dt);
    Enemy::tick(total, dt);
}
