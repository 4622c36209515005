// ZoravarMetal: the armoured chicken. Tougher and richer, flaps faster, attacks less often, rings
// like metal when hit, and fires a bolt that leans towards a player instead of laying an egg.
#pragma once

#include "Devirov.h"

class ZoravarMetal : public Devirov {
    QEL_DECLARE_CLASS()
public:
    ZoravarMetal();

    void local_attack(int32_t kind, Vector where, float depth) override;

    // The bolt's angle: down the screen (`baseAngle`) leaning towards `toTarget` by at most pi/8;
    // a target exactly on the chicken (or a vector that is not finite) gives the base angle.
    static float aimAngle(float baseAngle, Vector toTarget);
    // Where the bolt starts: 10 units from the chicken towards the target, or along the aim when
    // the target is on the chicken (never NaN).
    static Vector launchOffset(Vector toTarget, float aim);
};
