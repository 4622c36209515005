// TimedRenderable: the delay, the fades and the end of life.
#include "TimedRenderable.h"

#include <algorithm>

TimedRenderable::TimedRenderable() = default;

void TimedRenderable::tick(double total, double dt) {
    // The children tick first and keep ticking through the delay.
    QelBase::tick(total, dt);
    if (delay > 0.0) {
        delay -= dt;
        if (delay > 0.0) return;
    }
    if (lifetime > elapsed) {
        elapsed += dt;
        double a = 1.0;
        if (fadeIn > 0.0 && elapsed < fadeIn)
            a = elapsed / fadeIn;
        else if (fadeOut > 0.0 && elapsed > lifetime - fadeOut)
            a = (lifetime - elapsed) / fadeOut;
        a = a > 0.0 ? std::min(a, 1.0) : 0.0;   // NaN counts as 0
        // The alpha is rewritten on every live tick, so without fades it is forced to 255.
        // Example: fadeIn 2 and elapsed 0.5 give 0.25, stored as 63.
        color = (color & 0x00ffffffu) | (static_cast<UColor>(a * 255.0) << 24);
    } else if (bAutoDelete) {
        bMarkedForDeletion = 1;
    }
}

// Once the delay is over, drawing is left to Renderable.
void TimedRenderable::render() {
    if (delay > 0.0) return;
    Renderable::render();
}
