// BossEggCannon: the body every egg cannon shares: its picture and the backdrop sprite it moves
// with itself, five hit circles, the hit reaction and the explosion at its death. Owns its
// backdrop (deleted with the body); what it launches is its children and dies with it.
#pragma once

#include <cstdint>

#include "EnemyGroupDamageStage.h"
#include "ObjectLinkOf.h"

class EggCannonSprite;
class Skin;

class BossEggCannon : public EnemyGroupDamageStage {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t SKIN_BACKDROP = 0;
    static constexpr int32_t SKIN_BODY = 1;
    static constexpr int32_t NUMSTAGES = 5;
    // Fork and flu-gun bullets.
    static constexpr uint32_t WEAKMASK = 128;
    static constexpr uint32_t POINTS = 50000;
    // How far in from the right edge it stops, in unscaled units.
    static constexpr float INSET = 110.0f;

    BossEggCannon();
    ~BossEggCannon() override;

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector position, float depth) override;
    void local_onDeath(GameObject* killer) override;

    // The construct call (flags 3): runs the variant's local_construct.
    void construct();

    // A skin of "bossEggCannon" (fatal when the picture lacks it).
    static Skin* cannonSkin(int32_t index);
    // Half the playfield's width and height now.
    static void playfieldHalves(float& halfWidth, float& halfHeight);
    // The controller's playfield scale (1 without a controller).
    static float zoom();

    ObjectLinkOf<EggCannonSprite> cannonSprite{this};

protected:
    // Slides in from beyond the right edge to its firing place over 4 s.
    void slideIn(const char* function);
    // Clients: debris thrown into the playfield from three points down the right edge (with
    // streaks of panels when asked and the detail allows).
    static void edgeDebris(QelBase* layer, float hw, float hh, float s, bool bWithBursts);
};
