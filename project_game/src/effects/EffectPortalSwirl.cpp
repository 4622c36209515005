// EffectPortalSwirl: its picture and shade.
#include "EffectPortalSwirl.h"

#include "ClientEffects.h"

// Reuses the energy-pull particle with the first energyPull frame; the constructor then only
// replaces the colour.
EffectPortalSwirl::EffectPortalSwirl(Vector at, float depth, float distance, float angle)
    : EffectEnergyPullParticle(ClientEffects::skin(L"energyPull:0"), at, depth, distance, angle) {
    color = 0x80000000u;
}
