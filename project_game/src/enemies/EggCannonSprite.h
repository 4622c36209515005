// EggCannonSprite: the egg cannon's backdrop, a plain picture drawn beneath everything else of the
// fight. Every peer makes its own in the cannon's construction; the cannon moves it.
#pragma once

#include "Renderable.h"

class EggCannonSprite : public Renderable {
    QEL_DECLARE_CLASS()
public:
    EggCannonSprite();
    void tick(double total, double dt) override;
};
