// WaveBossMotherZez4: the script of the egg cannon's visit and the mother hen's arrival.
#include "WaveBossMotherZez4.h"

#include "BossEggCannonA.h"
#include "BossMotherZez4A.h"
#include "BossWave.h"
#include "FormationWave.h"
#include "GameController.h"
#include "GameText.h"
#include "Logger.h"
#include "StateBase.h"
#include "WaveSpawn.h"

// Registers the class with Wave as its base and a factory, under the id string and number given
// here.
QEL_IMPLEMENT_CLASS(WaveBossMotherZez4, L"_30f92b06", 0x30f92b06, Wave::staticClass(), (qelFactory<WaveBossMotherZez4, BasicLink>))

// The base's calls run these overrides; the classes only name them.
using RpcMotherZez4CreateWave = FormationWave::CreateWaveCall<classIdOf(L"WaveBossMotherZez4::local_createWave")>;
using RpcMotherZez4StateChange = FormationWave::StateChangeCall<classIdOf(L"WaveBossMotherZez4::local_onStateChange")>;
GAME_REGISTER_CALL(RpcMotherZez4CreateWave)
GAME_REGISTER_CALL(RpcMotherZez4StateChange)

WaveBossMotherZez4::WaveBossMotherZez4() { introText2 = TXT_WAVEBOSSMOTHERHEN4; }

void WaveBossMotherZez4::local_preCreateWave() { BossWave::prepare(*this, MUSIC_EGGCANNON, 3.0f, 0.0f); }

void WaveBossMotherZez4::local_createWave() {
    GameController* gc = controller();
    gc->showSpeechBubble(TXT_BUBBLEEGGCANNONA, UString(), 0.0);
    BossEggCannonA* cannon = WaveSpawn::spawn<BossEggCannonA>(__func__, [](BossEggCannonA* c) { c->construct(); });
    WaveSpawn::toEnemyLayer(cannon);
    // The egg cannon's visit lasts 9.5 s (MOTHERHENDELAY); when the state changes,
    // local_onStateChange runs the STATE_MOTHERHEN case.
    setStateDelayed(STATE_MOTHERHEN, MOTHERHENDELAY);
}

void WaveBossMotherZez4::local_onStateChange() {
    GameController* gc = controller();
    // Each case schedules the next state, so the script runs MOTHERHEN, then TITLES 3 s later,
    // then FIGHT straight after.
    switch (state) {
    case STATE_MOTHERHEN: {
        gc->showSpeechBubble(TXT_BUBBLECOMEBACK, UString(), 0.0);
        BossMotherZez4A* egg = WaveSpawn::enemy<BossMotherZez4A>(__func__);
        WaveSpawn::toEnemyLayer(egg);
        setStateDelayed(STATE_TITLES, TITLESDELAY);
        break;
    }
    case STATE_TITLES:
        gc->sendMessage(1, TXT_WAVEBOSSMOTHERHEN4REVISION1, UString(), 3.0);
        gc->sendMessage(2, TXT_WAVEBOSSMOTHERHEN4REVISION2, UString(), 3.0);
        // Both title lines are sent before the playfield scale changes, and each is given 3.0
        // here.
        gc->sendSetPlayfieldScale(2.0f, 1.0f);
        // A delay of 0 moves straight to the final state, the only one in which isWaveOver can
        // report true.
        setStateDelayed(STATE_FIGHT, 0.0);
        break;
    // State 0 before the script starts and STATE_FIGHT itself need no action.
    default:
        break;
    }
}

// Whatever the base reports, the wave stays open until the script has reached STATE_FIGHT.
bool WaveBossMotherZez4::isWaveOver() { return state == STATE_FIGHT && Wave::isWaveOver(); }

void WaveBossMotherZez4::netSerializeChildren(Packet* packet) {
    Wave::netSerializeChildren(packet);
    // Both values are saved before reading, so that a refused packet leaves the wave's script
    // where it was.
    const int32_t before = state, beforeGoto = stateGoto;
    StateBase::netSerialize(packet);
    // When writing, or when the packet already failed, there is nothing read to check.
    if (!packet->isReading() || packet->isBroken()) return;
    // Only 0 to 3 are accepted for both the current and the pending state; for example, a pending
    // state of 4 restores both values, logs them and marks the packet broken.
    if (state < 0 || state > STATE_FIGHT || stateGoto < 0 || stateGoto > STATE_FIGHT) {
        QEL_LOG(L"Refusing the mother hen wave's script state %d (pending %d).", state, stateGoto);
        state = before;
        stateGoto = beforeGoto;
        packet->markBroken();
    }
}
