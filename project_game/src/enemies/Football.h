// Football: a ball passed round a team of enemies. It rests beside its holder and moves with it,
// is kicked to the next teammate after a wait, flies there in a fixed time and rests again, round
// the list for as long as two teammates are left. It takes no damage, but a ship that touches it
// crashes; it pops once its holder is gone or one teammate is left. The state machine, the list
// and the kicks run alike on every peer; the server alone dismisses it. Owns its teammate list.
#pragma once

#include <cstdint>

#include "Enemy.h"
#include "ObjectRefList.h"

class Football : public Enemy {
    QEL_DECLARE_CLASS()
public:
    enum State : int32_t { STATE_NEW = 0, STATE_PLACED = 1, STATE_KICK = 2, STATE_ARRIVED = 3, STATE_HOLDING = 4 };
    static constexpr float RADIUS = 15.0f;
    static constexpr float MAXSPIN = 8.0f;
    // The shortest kick cycle: a frame of the game's 64 a second.
    static constexpr double MINCYCLE = 1.0 / 64.0;

    Football();
    ~Football() override;

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void local_onStateChange() override;
    void local_onDismiss() override;
    virtual void local_construct(double newFirstDelay, double newHoldTime, double newFlightTime, Vector newRestOffset,
                                 float newRestDepth);
    using Enemy::local_construct;

    // The remote calls (flags 3). The order of addTeammate calls is the passing order.
    void construct(double newFirstDelay, double newHoldTime, double newFlightTime, Vector newRestOffset,
                   float newRestDepth);
    void addTeammate(Enemy* teammate);
    void kickToTeammate();
    void sendDismiss();

    // Handlers in wire order.
    void local_constructCall(float newFirstDelay, float newHoldTime, float newFlightTime, Vector newRestOffset) {
        local_construct(newFirstDelay, newHoldTime, newFlightTime, Vector(newRestOffset.x, newRestOffset.y, 0.0f),
                        0.0f);
    }
    void local_addTeammate(Enemy* teammate);
    void local_kickToTeammate();

    // The current holder: the first entry's object, or null.
    GameObject* holder() const { return teammates.firstTarget(); }
    // The spin of a kick from the ball towards the new holder: one way to the right, the other to
    // the left, none straight up or down.
    static float kickSpin(Vector ball, Vector target);

    // An offset a construct call may hold: finite (NaN refused).
    static bool validOffset(Vector v);

    ObjectRefList teammates;
    double firstDelay = 0.0;
    double holdTime = 0.0;
    double flightTime = 0.0;
    Vector restOffset;
    float restDepth = 0.0f;
    float spinSpeed = 0.0f;
};
