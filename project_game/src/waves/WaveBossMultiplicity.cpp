// WaveBossMultiplicity: the splitting group, its super chick and the closing bubble.
#include "WaveBossMultiplicity.h"

#include "BossSuperChickB.h"
#include "BossWave.h"
#include "GameCall.h"
#include "GameController.h"
#include "GameText.h"
#include "GroupMultiplicity.h"
#include "Logger.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveBossMultiplicity, L"_0ae97293", 0x0ae97293, Wave::staticClass(),
                    (qelFactory<WaveBossMultiplicity, BasicLink>))

using RpcBossMultiplicityWavePrepare =
    GameCall<classIdOf(L"RPC_WaveBossMultiplicity_preCreateWave"), 3, &Wave::local_preCreateWaveCall>;
using RpcBossMultiplicityWaveCreate = GameCall<classIdOf(L"RPC_WaveBossMultiplicity_createWave"), 3, &Wave::local_createWaveCall>;
using RpcBossMultiplicityWaveEnd = GameCall<classIdOf(L"RPC_WaveBossMultiplicity_endWave"), 3, &Wave::local_endWaveCall>;
// All three calls pass through to the base's own call members, with 3 as each call's second
// template argument.
GAME_REGISTER_CALL(RpcBossMultiplicityWavePrepare)
GAME_REGISTER_CALL(RpcBossMultiplicityWaveCreate)
GAME_REGISTER_CALL(RpcBossMultiplicityWaveEnd)

WaveBossMultiplicity::WaveBossMultiplicity() { introText2 = TXT_WAVEBOSSMULTIPLICITY; }

void WaveBossMultiplicity::local_preCreateWave() { BossWave::prepare(*this, 0, 2.0f, 1.5707964f); }

void WaveBossMultiplicity::local_createWave() {
    // The group is created and constructed through BossWave, and the super chick joins it below
    // rather than the enemy layer.
    GroupMultiplicity* group = BossWave::createBoss<GroupMultiplicity>(__func__, [](GroupMultiplicity* g) { g->construct(); });
    // The boss is the group's member, not the layer's child.
    BossSuperChickB* boss = WaveSpawn::enemy<BossSuperChickB>(__func__);
    // Membership is sent through the group, so the group holds the boss from here on.
    group->sendAddMember(boss);
    // The hit points are read after WaveSpawn::enemy has returned the boss, so the log shows its
    // starting value.
    QEL_LOG(L"The brood's super chick comes in with %d hit points.", boss->hitPoints);
}

void WaveBossMultiplicity::local_endWave() {
    // The base's end runs first; the bubble follows it.
    Wave::local_endWave();
    // If no controller is found, the wave still ends, just without the bubble.
    if (GameController* gc = GameController::find()) gc->showSpeechBubble(TXT_BUBBLEHARD, UString(), 0.0);
}
