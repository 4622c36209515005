// BossCrab: the body every crab boss shares: five sprites that crack panel by panel through four
// damage stages, the engine sound, one hit circle, a drop and a burst of glass at each new stage,
// and the death that clears every enemy shot. Its members are its tentacles, whose links carry no
// hit points: only the body can be hurt. The three scripts (A, B, C) give it its hit points, its
// tentacles and its state machine.
#pragma once

#include <cstdint>

#include "EnemyGroupDamageStage.h"
#include "ObjectLinkOf.h"
#include "Renderable.h"
#include "RequireRegistrations.h"
#include "SoundLoop.h"

class CrabTentacle;

class BossCrab : public EnemyGroupDamageStage {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t NUMSTAGES = 5;
    static constexpr int32_t NUMPANELS = 4;

    BossCrab();

    void tick(double total, double dt) override;
    void render() override;
    void netPostReplicate() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector position, float depth) override;
    void local_onDeath(GameObject* killer) override;
    void updateStageSkin() override;
    void onDamageStageChanged() override;

    // The skin index each panel shows at a damage stage: 1..4 whole, 5..8 cracked (panels crack in
    // the order 3, 2, 1, 4).
    static int32_t panelSkinAt(int32_t panel, int32_t stage);
    // Where the effects of a new stage burst, from the body's point.
    static Vector stageOffset(int32_t stage);

    SoundLoop engineSound;
    Renderable bodySprite;
    Renderable bodyPanel[NUMPANELS];

protected:
    // The scripts' shared construction: hit points, then the flight: down from above the top to a
    // quarter of the height, then a closed sway through (x, y) and (-x, y) for ever.
    void setUpHitPoints(int32_t full);
    void setUpFlight(float swayX, float swayYOfHalfHeight);
    // A tentacle of a kind, built and made a member.
    template <class Arm>
    Arm* addTentacle(int32_t type, Vector where, float mountAngle) {
        Arm* arm = registerNew(new Arm(), "local_construct", __FILE__, __LINE__);
        arm->construct(type, where, 0.0f, mountAngle);
        QelBase::rpcNetConstruct(arm);
        QelBase::rpcNetPostConstruct(arm);
        addMember(arm);
        return arm;
    }
};
