// BossEggCannonB: the fighting egg cannon. After sliding in it runs a six-state attack cycle whose
// reach grows with its damage stage: chickens sent across, warning beams then electricity arcs,
// aimed red bolts, a charged giant egg, a barrage of thick lasers. Every stage it passes drops
// power-ups and gifts. What it launches are its children, gone with it.
#pragma once

#include <cstdint>

#include "BossEggCannon.h"

class BossEggCannonB : public BossEggCannon {
    QEL_DECLARE_CLASS()
public:
    enum State : int32_t {
        STATE_CHICKENS = 1, STATE_WARNING = 2, STATE_ARCS = 3, STATE_BOLTS = 4, STATE_EGG = 5, STATE_LASERS = 6
    };
    static constexpr int32_t MAXSTATE = STATE_LASERS;
    enum Attack : int32_t {
        ATTACK_CHICKENS = 0, ATTACK_BOLTS = 1, ATTACK_LASER = 2, ATTACK_EGG = 3, ATTACK_WARNING = 4, ATTACK_ARCS = 5
    };
    static constexpr int32_t MAXATTACK = ATTACK_ARCS;
    static constexpr int32_t HITPOINTS = 1000000;
    static constexpr uint32_t POINTS = 100000;
    static constexpr int32_t NUMLANES = 8;
    static constexpr int32_t NUMMUZZLES = 4;
    // Drops at every stage passed.
    static constexpr int32_t STAGEPOWERUPS = 3;
    static constexpr int32_t STAGEGIFTS = 3;

    BossEggCannonB();

    void netSerializeChildren(Packet* packet) override;
    void local_onStateChange() override;
    void local_construct() override;
    void local_attack(int32_t kind, Vector position, float depth) override;
    void onDamageStageChanged() override;

    // The attack call (flags 3): runs local_attack on every peer.
    void sendAttack(int32_t kind);
    void local_attackCall(Vector position, int32_t kind) { local_attack(kind, position, position.z); }

    // A muzzle's offset in the cannon's frame, unscaled (0 to 3).
    static Vector muzzleOffset(int32_t muzzle);
    // The lane of the next laser: drawn until it differs from the last one (-1: any).
    static int32_t nextLane(int32_t last);

    int32_t laserLane = -1;
    int32_t shotCount = 0;

private:
    // A short shake of the body: a Lissajous motion queued on its navigator.
    void shake(float radius, float rate);
    void releaseChickens();
    void fireBolts();
    void fireLaser();
    void launchEgg();
    void showWarnings(Vector at);
    void fireArcs(Vector at);
};
