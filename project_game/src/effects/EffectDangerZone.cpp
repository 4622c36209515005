// EffectDangerZone: colour and caption.
#include "EffectDangerZone.h"

#include "GameText.h"

EffectDangerZone::EffectDangerZone(Vector where, float depth, float radius)
    : EffectWarningStrip(kColour, GameText::get(TXT_DANGERZONE), where, depth, radius) {}
