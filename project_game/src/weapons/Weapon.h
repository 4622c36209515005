// Weapon: the player's gun, one installed in each ship, chosen by a type number 0 to 9 and set to
// a power level. On the server its tick decides each shot from the fire button, the tap and repeat
// intervals and the ship's energy; a shot is a call that runs the kind's local_fire on every peer,
// where the kind makes its bullets. Keeps the power level and records weapon usage in the profile.
#pragma once

#include <cstdint>

#include "GameObject.h"

class PlayerObject;

class Weapon : public GameObject {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t NUMTYPES = 10;

    Weapon();

    // A new, unregistered weapon of the type; any type but 0 to 9 is fatal.
    static Weapon* createByType(int32_t type);

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;

    virtual void fire();
    virtual void startFiring();
    virtual void stopFiring();
    virtual void attach(PlayerInfo* owner);
    virtual void local_fire(Vector position, float depth, float angle);
    virtual void local_setPowerLevel(int32_t level);

    // The remote calls (flags 3).
    void sendAttach(PlayerInfo* owner);
    void setPowerLevel(int32_t level);

    // Handlers.
    void local_attachCall(PlayerInfo* owner) { attach(owner); }
    void local_fireCall(Vector position, float angle) { local_fire(Vector(position.x, position.y, 0.0f), 0.0f, angle); }
    void local_setPowerLevelCall(int32_t level) { local_setPowerLevel(level); }

    // The ship of the owning player, or null.
    PlayerObject* ship() const;
    // The bullet layer of the controller (where the players' shots fly), or null.
    static QelBase* shotLayer();

    int32_t weaponType = 10;
    double repeatInterval = 1.0;
    double tapInterval = 0.15;
    double lastShotTime = 0.0;
    double holdTime = 0.0;
    float meterCost = 0.0f;
    bool bFiring = false;
    int32_t powerLevel = -1;
    double statisticsTime = 0.0;
    double statisticsInterval = 1.0;
    // Shots fired by this object on this peer (the tests count them).
    int32_t shotsFired = 0;

protected:
    // The point (along, across) of the aim frame at `where` turned by the angle; keeps where's depth.
    static Vector aimPoint(Vector where, float along, float across, float angle);
    // The counter's place in a pattern of `period` shots; a counter from a peer may be negative,
    // and a pattern must never index outside its table.
    static int32_t shotPhase(int32_t counter, int32_t period);
    // The end of every shot's making on each peer: the construct hooks, then into the shot layer.
    static void releaseShot(QelBase* shot);

private:
    void updateServer(double total, double dt);
    void shoot(PlayerObject* ship, float cost, double total);
    void recordUsage(double dt);
};
