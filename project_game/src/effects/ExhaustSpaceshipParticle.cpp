// ExhaustSpaceshipParticle: its sprite.
#include "ExhaustSpaceshipParticle.h"

#include "ClientEffects.h"

// Uses the same exhaust frame as the rocket puffs; the owning exhaust sets path, scale and colour.
ExhaustSpaceshipParticle::ExhaustSpaceshipParticle() {
    bSkipVisibility = 1;
    setTransform(ClientEffects::skin(L"particleExhaust:0"), nullptr, nullptr, nullptr, nullptr);
}
