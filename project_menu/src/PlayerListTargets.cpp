// PlayerListTargets: one target per used profile slot.
#include "PlayerListTargets.h"

#include "Global.h"

PlayerListTargets::PlayerListTargets() = default;
PlayerListTargets::~PlayerListTargets() = default;

Vector PlayerListTargets::getPointerTarget(int32_t index) {
    // Targets exist for indices 0 to countProfiles - 1. Index 2 lands at (-150, 75).
    if (!theApplication || index < 0 || index >= theApplication->profileManager.countProfiles()) return kNoTarget;
    return worldToPointer(Vector(kRowLeft, kFirstRowY - kRowStep * static_cast<float>(index), 0.0f));
}
