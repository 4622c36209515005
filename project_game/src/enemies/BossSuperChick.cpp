// BossSuperChick: the stand-in's construct call.
#include "BossSuperChick.h"

#include "GameCall.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(BossSuperChick, L"_ed737ba8", 0xed737ba8, Enemy::staticClass(), (qelFactory<BossSuperChick, BasicLink>))

using RpcBossSuperChickConstruct = GameCall<0xecdcc210, 3, &Enemy::local_constructCall>;
GAME_REGISTER_CALL(RpcBossSuperChickConstruct)

BossSuperChick::BossSuperChick() = default;

void BossSuperChick::construct() { RpcBossSuperChickConstruct::send(this); }

void BossSuperChick::local_construct() {
    QEL_LOG(L"stand-in: BossSuperChick constructed with %d hit points and no rig or attacks.", baseHitPoints);
    Enemy::local_construct();
    setHitPoints(baseHitPoints, -1);
}
