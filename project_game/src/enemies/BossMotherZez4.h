// BossMotherZez4: what the two eggs share: a group that stays when its members are gone, drawn a
// quarter turn from its heading, and the places of the 102 shell pieces around the egg's centre,
// read once per run from the shell texture's skin origins.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "EnemyGroup.h"

class BossMotherZez4Chip;
class Texture;

class BossMotherZez4 : public EnemyGroup {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t NUMCHIPS = 102;

    BossMotherZez4();

    // The offset of piece i from the shell's centre (unscaled), as the art places it.
    static Vector chipOffset(int32_t index);
    static bool chipOffsetsFilled() { return bChipOffsetsFilled; }

protected:
    // Makes the shell on every peer: a chip per piece, constructed with the hit points, added as a
    // member, anchored at its offset and scaled like the frame.
    void buildShell(const char* function, const std::function<BossMotherZez4Chip*()>& make, int32_t chipHitPoints);

private:
    static std::array<Vector, NUMCHIPS> chipOffsets;
    static bool bChipOffsetsFilled;
};
