// WaveBossInfiniChick: the pair of bosses and the fence between them.
#include "WaveBossInfiniChick.h"

#include "BossInfiniChickA.h"
#include "BossWave.h"
#include "Fence.h"
#include "GameCall.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveBossInfiniChick, L"_6243b149", 0x6243b149, Wave::staticClass(),
                    (qelFactory<WaveBossInfiniChick, BasicLink>))

using RpcBossInfiniChickWavePrepare =
    GameCall<classIdOf(L"RPC_WaveBossInfiniChick_preCreateWave"), 3, &Wave::local_preCreateWaveCall>;
using RpcBossInfiniChickWaveCreate = GameCall<classIdOf(L"RPC_WaveBossInfiniChick_createWave"), 3, &Wave::local_createWaveCall>;
GAME_REGISTER_CALL(RpcBossInfiniChickWavePrepare)
GAME_REGISTER_CALL(RpcBossInfiniChickWaveCreate)

WaveBossInfiniChick::WaveBossInfiniChick() { introText2 = TXT_WAVEBOSSINFINICHICK; }

// Scale 2 with the default travel angle 1.5707964.
void WaveBossInfiniChick::local_preCreateWave() { BossWave::prepare(*this, 0, 2.0f, 1.5707964f); }

void WaveBossInfiniChick::local_createWave() {
    // Each boss starts its script from its side: a plain construct would leave it without one.
    BossInfiniChickA* left = BossWave::createBoss<BossInfiniChickA>(__func__, [](BossInfiniChickA* b) { b->constructSide(0); });
    // Both bosses are the same class; side 0 and side 1 pick which side each script starts from.
    BossInfiniChickA* right = BossWave::createBoss<BossInfiniChickA>(__func__, [](BossInfiniChickA* b) { b->constructSide(1); });
    BossWave::createBoss<Fence>(
        __func__, [&](Fence* f) { f->construct(left, right, FENCE_INSET, FENCE_ON, FENCE_OFF, FENCE_DELAY, 2.0f); });
    // Only the left boss's hit points are logged.
    QEL_LOG(L"The infini-chick pair comes in with %d hit points each.", left->hitPoints);
}
