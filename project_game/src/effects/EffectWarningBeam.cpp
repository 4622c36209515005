// EffectWarningBeam: the bar, its scroll and its two ways to end.
#include "EffectWarningBeam.h"

#include "BarQuad.h"

// The bar wraps the source frame, scrolls at scrollSpeed and becomes the beam's skin, owned
// through bOwnsSkin.
EffectWarningBeam::EffectWarningBeam(Quad* source, float scrollSpeed) {
    bar = new BarQuad();
    bar->setSkin(source);
    bar->scrollSpeed = scrollSpeed;
    bOwnsSkin = true;
    setTransform(bar, nullptr, nullptr, nullptr, nullptr);
}

void EffectWarningBeam::setLength(float length) {
    bar->setLength(length);
    bar->setOrigin(4);
    updateVisuals();
}

void EffectWarningBeam::follow(QelBase* object) {
    followed.set(object);
    bFollowing = true;
}

// Only the bar is ticked; the beam's own base tick is not called.
void EffectWarningBeam::tick(double total, double dt) {
    bar->tick(total, dt);
    // A followed object that has gone ends the beam. A beam that was never told to follow ignores
    // its empty link.
    if (endsNow(life, bFollowing && !followed, dt)) bMarkedForDeletion = 1;
}

// A life of 0 or less is never counted down. For example, a life of 0.1 with dt 0.25 drops to
// -0.15 and ends the warning. A gone object ends it whatever life is left.
bool EffectWarningBeam::endsNow(double& life, bool bFollowedGone, double dt) {
    bool ends = bFollowedGone;
    if (life > 0.0) {
        life -= dt;
        if (life <= 0.0) ends = true;
    }
    return ends;
}
