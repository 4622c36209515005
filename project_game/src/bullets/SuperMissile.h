// SuperMissile: the super weapon's missile. Turns its nose to the centre of the playfield,
// accelerates there with a smoke trail and blows up within 64 units of it: every enemy shot goes
// and every awake enemy on screen takes 10,000 damage. Each launch counts as a missile used.
#pragma once

#include "ExhaustRocket.h"
#include "GameObject.h"

class Texture;

class SuperMissile : public GameObject {
    QEL_DECLARE_CLASS()
public:
    static constexpr float BLASTRADIUS = 64.0f;

    SuperMissile();
    ~SuperMissile() override;

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_construct(PlayerInfo* owner, Vector position, float z);

    // The remote calls (flags 3).
    void construct(PlayerInfo* owner, Vector position, float z);
    void explode();
    void local_explode();
    void local_constructCall(PlayerInfo* owner, Vector position) {
        local_construct(owner, Vector(position.x, position.y, 0.0f), position.z);
    }

    float acceleration = 150.0f;
    ExhaustRocket exhaust;
    Texture* texture = nullptr;
    float phase = 0.0f;
    float speed = 25.0f;
};
