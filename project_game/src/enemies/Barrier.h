// Barrier: an armoured block that waves set up as cover, walls, rings and wheel cells. Three
// damage stages, each with its own look; no hit takes more than 500 hit points; left out of the
// statistics. It moves and turns with its navigator, drawn straight or bent into a ring segment,
// and removes itself when the enemy it was anchored to is gone. Dismissing one at the end of a
// wave costs that wave its kill bonus. The blocks differ only in their constants.
#pragma once

#include <cstdint>

#include "EnemyDamageStage.h"
#include "ObjectLinkOf.h"

class Texture;

class Barrier : public EnemyDamageStage {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kDamageCap = 500;

    Barrier();
    ~Barrier() override;

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector position, float depth) override;
    void local_onDeath(GameObject* killer) override;
    void local_onDismiss() override;
    void updateStageSkin() override;
    using Enemy::local_construct;
    virtual void local_construct(Enemy* anchorEnemy, float hitPointFactor, float scale, float arc, float offset);

    // The construct call's handler (every block's call runs its own local_construct).
    void local_constructCall(Enemy* anchorEnemy, float hitPointFactor, float scale, float arc, float offset) {
        local_construct(anchorEnemy, hitPointFactor, scale, arc, offset);
    }
    // Full hit points of a block: (base + 100 x planet) x factor, truncated.
    static int32_t fullHitPointsFor(int32_t base, int32_t planet, float factor);
    // The block's angle for a navigator angle.
    float blockAngle(float navigatorAngle) const;

    Texture* stageTexture = nullptr;
    int32_t firstStageSkin = 0;
    int32_t baseHitPoints = 0;
    float impactPitch = 0.0f;
    ObjectLinkOf<Enemy> anchor{this};
    bool hasAnchor = false;
    float arcAngle = 0.0f;
    float angleOffset = 0.0f;

protected:
    struct Circle {
        float x, y, radius;
    };
    // A block's constants: its look, hit points, sound, points, power-up chance.
    void setBlock(const wchar_t* texture, int32_t firstSkin, int32_t hitPoints, float pitch, bool key, int32_t value,
                  float powerupChance);
    // Its circles, in order, after the common construction.
    void addCircles(const Circle* circles, int32_t count);
};
