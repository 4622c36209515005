// EnemyDamageStage: an enemy that shows wear. Its health is split into a fixed number of stages
// (set by the subclass); after every damaging hit that does not kill, and after replication, the
// stage is recomputed from the replicated hit points on every peer, the subclass hears of a new
// stage and redraws its skin.
#pragma once

#include <cstdint>

#include "Enemy.h"

class Skin;

class EnemyDamageStage : public Enemy {
    QEL_DECLARE_CLASS()
public:
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector position, float depth) override;

    // Shows the current stage; empty here.
    virtual void updateStageSkin();
    // The enemy entered a new stage; empty here.
    virtual void onStageChange();

    // Sets damageStage from hitPoints; fatal when the subclass set no stages.
    void calcDamageStage();
    // The last stage i (0 to stages - 1) whose threshold full - i x (full / stages) is at or above
    // the hit points; 0 when the hit points are above full health.
    static int32_t stageOf(int32_t hitPoints, int32_t fullHitPoints, int32_t stages);

    // The call twin of the enemy's damage report (registered; damage is reported with Enemy's).
    void local_onDamageTakenCall(GameObject* source, Vector position, bool bKilled) {
        local_onDamageTaken(source, bKilled, position, position.z);
    }

    int32_t classprop_numDamageStages = 0;
    int32_t fullHitPoints = 0;
    int32_t damageStage = 0;

protected:
    // Shows the skin of the current stage out of one per stage (the stage held inside the list).
    void showStageSkin(Skin* const* skins, int32_t count);
};
