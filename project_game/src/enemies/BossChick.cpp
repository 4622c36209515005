// BossChick: the stand-in's construct call.
#include "BossChick.h"

#include "GameCall.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(BossChick, L"_1e4237d9", 0x1e4237d9, Enemy::staticClass(), (qelFactory<BossChick, BasicLink>))

using RpcBossChickConstruct = GameCall<0x640e6101, 3, &Enemy::local_constructCall>;
GAME_REGISTER_CALL(RpcBossChickConstruct)

BossChick::BossChick() = default;

void BossChick::construct() { RpcBossChickConstruct::send(this); }

void BossChick::local_construct() {
    QEL_LOG(L"stand-in: BossChick constructed with %d hit points and no rig or attacks.", baseHitPoints);
    Enemy::local_construct();
    setHitPoints(baseHitPoints, -1);
}
