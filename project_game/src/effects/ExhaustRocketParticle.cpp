// ExhaustRocketParticle: its sprite.
#include "ExhaustRocketParticle.h"

#include "ClientEffects.h"

// Each puff shows the exhaust particle frame; its trail sets position, scale and colour.
ExhaustRocketParticle::ExhaustRocketParticle() {
    bSkipVisibility = 1;
    setTransform(ClientEffects::skin(L"particleExhaust:0"), nullptr, nullptr, nullptr, nullptr);
}
