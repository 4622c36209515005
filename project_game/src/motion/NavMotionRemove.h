// NavMotionRemove: removes its owner (on the server; the deletion reaches the clients). Its own
// pose is the origin of its frame; it never ends.
#pragma once

#include "NavMotion.h"

class NavMotionRemove : public NavMotion {
    QEL_DECLARE_CLASS()
public:
    void step(double time, double dt) override;
};
