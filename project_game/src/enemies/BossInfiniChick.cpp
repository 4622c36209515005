// BossInfiniChick: the stand-in's construct call.
#include "BossInfiniChick.h"

#include "GameCall.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(BossInfiniChick, L"_9041e476", 0x9041e476, Enemy::staticClass(), (qelFactory<BossInfiniChick, BasicLink>))

using RpcBossInfiniChickConstruct = GameCall<0xc0bf10de, 3, &Enemy::local_constructCall>;
GAME_REGISTER_CALL(RpcBossInfiniChickConstruct)

BossInfiniChick::BossInfiniChick() = default;

void BossInfiniChick::construct() { RpcBossInfiniChickConstruct::send(this); }

void BossInfiniChick::local_construct() {
    QEL_LOG(L"stand-in: BossInfiniChick constructed with %d hit points and no rig or attacks.", baseHitPoints);
    Enemy::local_construct();
    setHitPoints(baseHitPoints, -1);
}
