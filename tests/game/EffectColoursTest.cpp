// The fixed tints of the game by the names their effects are given, read back as the renderer
// reads a packed colour: players' colours, warning zones, energy pulls and the invader's exposed
// chunks. The bosses' live effects are checked in their own tests with the same reading.
#include <string>

#include <gtest/gtest.h>

#include "BossInvaderChunk.h"
#include "ColourSupport.h"
#include "EffectDangerZone.h"
#include "EffectEnergyPull.h"
#include "EffectSafeZone.h"
#include "PlayerInfo.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace effectcolourstest {

using namespace colourtest;

TEST(EffectColours, FixedTintsReadAsTheirNamedColours) {
    struct Case {
        std::string what;
        UColor colour;
        Rgb named;
    };
    const Case cases[] = {
        {"player 1", PlayerInfo::playerID2color(0), kYellow},
        {"player 2", PlayerInfo::playerID2color(1), kLightGreen},
        {"player 3", PlayerInfo::playerID2color(2), kOrange},
        {"player 4", PlayerInfo::playerID2color(3), kBlue},
        {"danger zone", EffectDangerZone::kColour, kOrangeRed},
        {"safe zone", EffectSafeZone::kColour, kGreen},
        {"energy pull 0 streaks", EffectEnergyPull::ownColour(0), kSkyBlue},
        {"energy pull 0 glow", EffectEnergyPull::glowColour(0), kBlue},
        {"energy pull 1 streaks", EffectEnergyPull::ownColour(1), kRed},
        {"energy pull 1 glow", EffectEnergyPull::glowColour(1), kOrangeRed},
        {"exposed invader chunk", BossInvaderChunk::EXPOSED_TINT, Rgb{255, 208, 255}},
    };
    for (const Case& c : cases) EXPECT_EQ(asDrawn(c.colour), c.named) << c.what;
}

}  // namespace effectcolourstest
