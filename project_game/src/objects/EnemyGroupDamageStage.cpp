// EnemyGroupDamageStage: the group twin of the stage hooks.
#include "EnemyGroupDamageStage.h"

#include "EnemyDamageStage.h"
#include "ErrorManager.h"
#include "GameCall.h"

// Registered with the enemy as its parent class, as the wire's class table has it.
QEL_IMPLEMENT_CLASS(EnemyGroupDamageStage, L"_972b4fde", 0x972b4fde, Enemy::staticClass(),
                    (qelFactory<EnemyGroupDamageStage, BasicLink>))

using RpcGroupStageDamageTaken = GameCall<0xb39809f0, 3, &EnemyGroupDamageStage::local_onDamageTakenCall,
                                          gamecall::Pointer<GameObject>, gamecall::Vector2, gamecall::Bool>;
GAME_REGISTER_CALL(RpcGroupStageDamageTaken)

void EnemyGroupDamageStage::calcDamageStage() {
    // Same check as EnemyDamageStage, since stageOf divides full health by the stage count.
    if (!(classprop_numDamageStages > 0))
        ErrorManager::assertFailed(L"classprop_numDamageStages>0", "calcDamageStage", __FILE__, __LINE__);
    // Shares EnemyDamageStage's arithmetic, so a group and a single enemy with equal health and
    // stages reach the same stage.
    damageStage = EnemyDamageStage::stageOf(hitPoints, fullHitPoints, classprop_numDamageStages);
}

void EnemyGroupDamageStage::netSerializeChildren(Packet* packet) {
    EnemyGroup::netSerializeChildren(packet);
    // Written after the group's fields, so the reader takes them in the same order.
    packet->doInt(&fullHitPoints);
}

void EnemyGroupDamageStage::netPostReplicate() {
    EnemyGroup::netPostReplicate();
    // The stage is not sent; each peer derives it from the replicated hit points before redrawing.
    calcDamageStage();
    updateStageSkin();
}

void EnemyGroupDamageStage::local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) {
    EnemyGroup::local_onDamageTaken(source, bKilled, where, depth);
    // A killing hit skips the stage update and its hook.
    if (bKilled) return;
    const int32_t before = damageStage;
    calcDamageStage();
    // The hook fires only when the stage moved, for example from 0 to 1; the skin is redrawn
    // either way.
    if (damageStage != before) onDamageStageChanged();
    updateStageSkin();
}

void EnemyGroupDamageStage::updateStageSkin() {}
void EnemyGroupDamageStage::onDamageStageChanged() {}
