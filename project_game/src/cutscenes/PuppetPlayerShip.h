// PuppetPlayerShip: the hero's ship in the cutscenes. Its texture holds half a turn of views; the
// other half is the same views mirrored.
#pragma once

#include "PuppetSpaceship.h"

class PuppetPlayerShip : public PuppetSpaceship {
public:
    PuppetPlayerShip();

    int32_t viewFor(float heading, int32_t n, bool& mirrored) const override;
    float flameLength() const override { return 16.0f; }
    float exhaustTurn(float heading) const override { return heading + rotation.z; }
};
