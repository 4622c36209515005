// EffectSafeZone: colour and caption.
#include "EffectSafeZone.h"

#include "GameText.h"

// Passes the green kColour and the TXT_SAFEZONE game text to the warning strip.
EffectSafeZone::EffectSafeZone(Vector where, float depth, float radius)
    : EffectWarningStrip(kColour, GameText::get(TXT_SAFEZONE), where, depth, radius) {}
