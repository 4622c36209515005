// Wave: replication, the calls and the base end-of-wave test.
#include "Wave.h"

#include "ErrorManager.h"
#include "GameCall.h"
#include "GameController.h"
#include "Packet.h"

QEL_IMPLEMENT_NAMED_CLASS(Wave, 0x00316133, QelBase::staticClass(), (qelFactory<Wave, BasicLink>))

using RpcSetVariant = GameCall<classIdOf(L"Wave::setVariant"), 3, &Wave::local_setVariantCall, gamecall::Varint>;
using RpcWaveStateChange = GameCall<classIdOf(L"Wave::onStateChange"), 3, &Wave::local_onStateChangeCall>;
using RpcPreCreateWave = GameCall<classIdOf(L"Wave::preCreateWave"), 3, &Wave::local_preCreateWaveCall>;
using RpcCreateWave = GameCall<classIdOf(L"Wave::createWave"), 3, &Wave::local_createWaveCall>;
using RpcEndWave = GameCall<classIdOf(L"Wave::endWave"), 3, &Wave::local_endWaveCall>;
GAME_REGISTER_CALL(RpcSetVariant)
GAME_REGISTER_CALL(RpcWaveStateChange)
GAME_REGISTER_CALL(RpcPreCreateWave)
GAME_REGISTER_CALL(RpcCreateWave)
GAME_REGISTER_CALL(RpcEndWave)

Wave::Wave() = default;
Wave::~Wave() = default;

void Wave::netSerializeChildren(Packet* packet) {
    QelBase::netSerializeChildren(packet);
    packet->doBool(&bKillBonusLost);
    packet->doBool(&bBoss);
    packet->doFloat(&playfieldScale);
    packet->doFloat(&travelAngle);
    packet->doVarint(&music);
    packet->doVarint(&variant);
}

void Wave::onStateChange() {
    QelBase::rpcForceState(this, state);
    RpcWaveStateChange::send(this);
}

bool Wave::isWaveOver() {
    GameController* gc = GameController::find();
    return !gc || (gc->essentialCount == 0 && gc->optionalCount == 0);
}

void Wave::local_setVariant(int32_t value) { variant = value; }
void Wave::local_onStateChange() {}
void Wave::local_preCreateWave() {}
void Wave::local_createWave() { ErrorManager::error(L"Attempt to create abstract wave."); }
void Wave::local_endWave() {}

void Wave::setVariant(int32_t value) { RpcSetVariant::send(this, value); }
void Wave::preCreateWave() { RpcPreCreateWave::send(this); }
void Wave::createWave() { RpcCreateWave::send(this); }
void Wave::endWave() { RpcEndWave::send(this); }
