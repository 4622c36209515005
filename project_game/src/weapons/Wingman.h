// Wingman: the computer-flown ship that flies for one player through one planet of a solo game. An
// enemy only for its navigator, states and replication: no hit points, no circles, never essential
// or counted. Every cycle it curves to a spot behind its player and fires a short burst, but only
// if the player fired since its last move. Owns its ship model.
#pragma once

#include <cstdint>

#include "Enemy.h"
#include "SpaceshipModel.h"

class PlayerInfo;

class Wingman : public Enemy {
    QEL_DECLARE_CLASS()
public:
    // The states of its cycle; others (0 among them) do nothing.
    enum : int32_t { STATE_ENTER = 1, STATE_REPOSITION = 2, STATE_SHOOT = 3 };
    static constexpr float kStationDistance = 70.0f;
    static constexpr float kBulletSpeed = 3000.0f;

    Wingman();
    ~Wingman() override;

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_onStateChange() override;
    using Enemy::local_construct;
    virtual void local_construct(PlayerInfo* owner);

    // The station angle for a draw u in [0, 1) and travel direction t: within 7/16 of a half turn
    // either side of straight behind.
    static float stationAngle(float u, float travel);
    // The four shots' offsets (forward, side) for the burst counter's parity.
    static void shotOffsets(int32_t shotsLeftNow, Vector out[4]);
    // The bank after one frame: towards the side the heading turns to, back to level when it
    // points along the y axis, within [-1, 1].
    static float nextBank(float bank, float heading, double dt);

    // The remote calls (flags 3).
    void construct(PlayerInfo* owner);
    void moveTo(Vector from, float fromDepth, Vector to, float toDepth);
    void fire(Vector at, float depth, float angle);

    // Handlers in wire order.
    void local_constructCall(PlayerInfo* owner) { local_construct(owner); }
    void local_moveTo(Vector from, float fromDepth, Vector to, float toDepth);
    void local_moveToCall(Vector from, Vector to) { local_moveTo(from, 0.0f, to, 0.0f); }
    void local_fire(Vector at, float depth, float angle);
    void local_fireCall(Vector at, float angle) { local_fire(at, 0.0f, angle); }

    int32_t shotsLeft = 0;
    float bank = 0.0f;              // clients only
    bool bFireRequested = false;    // server only: the player fired since the last move
    SpaceshipModel model;

private:
    static float travelDirection();
};
