// EffectWarningCone: a textured wedge over the area something is about to sweep. Its point is at
// the cone's position and it opens along its rotation. Client-only; it ends like the warning beam:
// when its life runs out (0: never) or when the object it follows is gone.
#pragma once

#include "ObjectLinkOf.h"
#include "Renderable.h"

class Quad;
class TaperStrip;

class EffectWarningCone : public Renderable {
public:
    EffectWarningCone(Quad* source, float length, float halfAngle);

    void follow(QelBase* object);
    void tick(double total, double dt) override;

    // How wide the far edge of a cone of that length and half angle is.
    static float farWidth(float length, float halfAngle);

    double life = 0.0;
    ObjectLinkOf<QelBase> followed{this};
    bool bFollowing = false;
    TaperStrip* strip = nullptr;   // the skin, owned through bOwnsSkin
};
