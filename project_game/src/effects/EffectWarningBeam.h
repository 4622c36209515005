// EffectWarningBeam: a bar of a scrolling texture along the line something is about to fire on.
// Client-only; ends when its life runs out (0: never) or when the object it follows is gone (it
// does not move with that object).
#pragma once

#include "ObjectLinkOf.h"
#include "Renderable.h"

class BarQuad;
class Quad;

class EffectWarningBeam : public Renderable {
public:
    EffectWarningBeam(Quad* source, float scrollSpeed);

    // The bar's length; it starts at the beam's position and runs along its rotation.
    void setLength(float length);
    void follow(QelBase* object);
    void tick(double total, double dt) override;

    // The end rule of warnings: a life (0: unlimited) counted down by dt, or the followed object
    // gone. True when the warning ends now.
    static bool endsNow(double& life, bool bFollowedGone, double dt);

    double life = 0.0;
    ObjectLinkOf<QelBase> followed{this};
    bool bFollowing = false;
    BarQuad* bar = nullptr;   // the skin, owned through bOwnsSkin
};
