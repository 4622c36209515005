// Eggshell: a large spinning egg that may hold a chick or a chicken. Shots crack it stage by stage
// (a picture and a crack sound each) and set it spinning; when it breaks, the held enemy is set
// free at its place and a floating coin may come out. A shell removed unbroken takes its enemy.
#pragma once

#include <cstdint>

#include "EnemyDamageStage.h"
#include "ObjectLinkOf.h"

class Texture;

class Eggshell : public EnemyDamageStage {
    QEL_DECLARE_CLASS()
public:
    Eggshell();
    ~Eggshell() override;

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) override;
    void local_onDeath(GameObject* killer) override;
    void updateStageSkin() override;
    void onStageChange() override;
    virtual void local_construct(int32_t newCoinKind, float newScale);
    using EnemyDamageStage::local_construct;

    static int32_t hitPointsFor(int32_t planet) { return 500 + 200 * planet; }
    static int32_t pointsFor(int32_t planet) { return 3000 + 100 * planet; }
    // The crack's pitch factor on reaching stage `stage` of `stages`: 1.15 at the first crack
    // down to 0.75 at the last.
    static float crackPitch(int32_t stage, int32_t stages);
    // The spin after a hit at unit offset n from the centre by a shot flying at angle a.
    static float spinAfterHit(float spin, Vector n, float a);

    // The remote calls: construct and contained enemy (flags 3), the shell's turn and spin (clients
    // only; the server keeps them as the clients read them).
    void construct(int32_t newCoinKind, float newScale);
    void setContainedEnemy(Enemy* enemy);
    void sendSpin();
    void local_constructCall(float newScale, int32_t newCoinKind) { local_construct(newCoinKind, newScale); }
    void local_setContainedEnemy(Enemy* enemy);
    void local_setSpin(float newRotation, float newSpin);

    Texture* shellTexture = nullptr;
    ObjectLinkOf<Enemy> containedEnemy{this};
    float spinSpeed = 0.0f;
    int32_t coinKind = 0;
    int32_t cracks = 0;   // crack sounds this peer played
};
