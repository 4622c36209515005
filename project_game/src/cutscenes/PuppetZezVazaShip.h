// PuppetZezVazaShip: the second pilot's ship in the cutscenes: a full turn of views, a long flame
// of its own colour.
#pragma once

#include "PuppetSpaceship.h"

class PuppetZezVazaShip : public PuppetSpaceship {
public:
    PuppetZezVazaShip();

    int32_t viewFor(float heading, int32_t n, bool& mirrored) const override;
    float flameLength() const override { return 48.0f; }
    float exhaustTurn(float heading) const override { return heading; }
};
