// BossChickA: the stand-in's construct call with the copy index.
#include "BossChickA.h"

#include "GameCall.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(BossChickA, L"_e689333a", 0xe689333a, BossChick::staticClass(), (qelFactory<BossChickA, BasicLink>))

using RpcBossChickAConstruct = GameCall<0x282a0622, 3, &BossChickA::local_constructCall, gamecall::Int>;
GAME_REGISTER_CALL(RpcBossChickAConstruct)

BossChickA::BossChickA() = default;

void BossChickA::construct(int32_t index) { RpcBossChickAConstruct::send(this, index); }

void BossChickA::local_construct(int32_t index) {
    BossChick::local_construct();
    colourIndex = index;
    QEL_LOG(L"stand-in: BossChickA copy %d.", colourIndex);
}

void BossChickA::netSerializeChildren(Packet* packet) {
    BossChick::netSerializeChildren(packet);
    packet->doInt(&colourIndex);
}
