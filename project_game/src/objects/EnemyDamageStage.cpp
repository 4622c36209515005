// EnemyDamageStage: the stage arithmetic and its hooks after hits and replication.
#include "EnemyDamageStage.h"

#include "ErrorManager.h"
#include "GameCall.h"

QEL_IMPLEMENT_CLASS(EnemyDamageStage, L"_becee491", 0xbecee491, Enemy::staticClass(),
                    (qelFactory<EnemyDamageStage, BasicLink>))

using RpcStageDamageTaken = GameCall<0xfad79d63, 3, &EnemyDamageStage::local_onDamageTakenCall,
                                     gamecall::Pointer<GameObject>, gamecall::Vector2, gamecall::Bool>;
GAME_REGISTER_CALL(RpcStageDamageTaken)

int32_t EnemyDamageStage::stageOf(int32_t hp, int32_t full, int32_t stages) {
    // Integer division: with full 100 and 4 stages the step is 25 and the thresholds are 100, 75,
    // 50, 25; hit points 60 pass the first two and give stage 1, while 10 or 0 give stage 3.
    const int32_t step = full / stages;
    int32_t stage = 0;
    for (int32_t i = 0; i < stages; ++i)
        if (hp <= full - i * step) stage = i;
    return stage;
}

void EnemyDamageStage::calcDamageStage() {
    // Checked here because stageOf divides full health by the stage count.
    if (!(classprop_numDamageStages > 0))
        ErrorManager::assertFailed(L"classprop_numDamageStages>0", "calcDamageStage", __FILE__, __LINE__);
    damageStage = stageOf(hitPoints, fullHitPoints, classprop_numDamageStages);
}

void EnemyDamageStage::netSerializeChildren(Packet* packet) {
    Enemy::netSerializeChildren(packet);
    // Only full health travels; damageStage is derived on each peer from it and the hit points.
    packet->doInt(&fullHitPoints);
}

void EnemyDamageStage::netPostReplicate() {
    Enemy::netPostReplicate();
    // Recomputed so the stage matches the freshly replicated hit points before the skin is
    // redrawn.
    calcDamageStage();
    updateStageSkin();
}

void EnemyDamageStage::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    Enemy::local_onDamageTaken(source, bKilled, where, depth);
    // A fatal hit leaves the stage and skin as they were.
    if (bKilled) return;
    const int32_t before = damageStage;
    calcDamageStage();
    if (damageStage != before) onStageChange();
    updateStageSkin();
}

void EnemyDamageStage::updateStageSkin() {}
void EnemyDamageStage::onStageChange() {}

void EnemyDamageStage::showStageSkin(Skin* const* skins, int32_t count) {
    if (count <= 0) return;
    // Clamped into the list: stage 3 with two skins shows skins[1].
    const int32_t stage = damageStage < 0 ? 0 : (damageStage > count - 1 ? count - 1 : damageStage);
    Skin* wanted = skins[stage];
    if (wanted != pSkin) setTransform(wanted, nullptr, nullptr, nullptr, nullptr);
}
