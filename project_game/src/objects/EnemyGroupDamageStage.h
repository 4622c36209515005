// EnemyGroupDamageStage: an enemy group that shows wear (bosses whose parts are its members). The
// twin of EnemyDamageStage: the same stages from the replicated hit points, with its own hook.
#pragma once

#include <cstdint>

#include "EnemyGroup.h"

class EnemyGroupDamageStage : public EnemyGroup {
    QEL_DECLARE_CLASS()
public:
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector position, float depth) override;

    // Shows the current stage; empty here.
    virtual void updateStageSkin();
    // The group entered a new stage; empty here.
    virtual void onDamageStageChanged();

    // Sets damageStage from hitPoints (as EnemyDamageStage::stageOf); fatal without stages.
    void calcDamageStage();

    void local_onDamageTakenCall(GameObject* source, Vector position, bool bKilled) {
        local_onDamageTaken(source, bKilled, position, position.z);
    }

    int32_t classprop_numDamageStages = 0;
    int32_t fullHitPoints = 0;
    int32_t damageStage = 0;
};
