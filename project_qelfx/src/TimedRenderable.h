// TimedRenderable: a renderable that appears after a delay, fades in and out by its alpha and
// removes itself when its lifetime is over (logos, splashes). Its children tick but are not drawn
// by it.
#pragma once

#include "Renderable.h"

class TimedRenderable : public Renderable {
public:
    TimedRenderable();

    void tick(double total, double dt) override;
    // Drawn only once the delay has run out.
    void render() override;

    bool bAutoDelete = true;
    double delay = 0.0;
    double lifetime = 999999.0;
    double fadeIn = 0.0;
    double fadeOut = 0.0;
    double elapsed = 0.0;
};
