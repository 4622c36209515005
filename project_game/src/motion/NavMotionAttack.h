// NavMotionAttack: holds the start pose and has its owner attack once when it begins (the server
// sends the owner's attack call); it ends by its duration.
#pragma once

#include "NavMotion.h"

class NavMotionAttack : public NavMotion {
    QEL_DECLARE_CLASS()
public:
    void local_begin(GameObject* anchor, Vector xy, float depth, float startAngle) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_setAttackType(int32_t kind) { attackKind = kind; }

    // The remote call (flags 3).
    void setAttackType(int32_t kind);

    int32_t attackKind = 0;
};
