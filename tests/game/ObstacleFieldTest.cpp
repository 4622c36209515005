// Fences, footballs and electricity arcs at work together for half a minute, with endpoints and
// holders dying and new ones coming: server and client hold the same objects every second.
#include <string>

#include <gtest/gtest.h>

#include "BulletElectricityArcA.h"
#include "BulletElectricityArcC.h"
#include "Fence.h"
#include "FenceSupport.h"
#include "Football.h"
#include "PoultrySupport.h"

namespace fencetest {

using poultrytest::PoultryWorld;

TEST(ObstacleField, ServerAndClientHoldTheSameObjectsForThirtySeconds) {
    PoultryWorld w;
    ObstacleField field(w.game());
    int32_t seenFences = 0, seenBalls = 0, seenStraight = 0, seenSweeping = 0, fencesOn = 0;
    for (int32_t second = 1; second <= 30; ++second) {
        for (int32_t frame = 0; frame < 64; ++frame) {
            field.step();
            w.game().frame();
            if (frame % 16 != 0) continue;
            seenFences += PoultryWorld::countOf(w.server(), Fence::staticClass());
            seenBalls += PoultryWorld::countOf(w.server(), Football::staticClass());
            seenStraight += PoultryWorld::countOf(w.server(), BulletElectricityArcA::staticClass());
            seenSweeping += PoultryWorld::countOf(w.server(), BulletElectricityArcC::staticClass());
            for (auto& e : w.server()->objectMap)
                if (auto* f = dynamic_cast<Fence*>(e.second)) fencesOn += f->state == Fence::STATE_ON ? 1 : 0;
        }
        ASSERT_EQ(w.censusDifference(), "") << "after " << second << " s";
    }
    // Everything was really in play.
    EXPECT_GT(seenFences, 0);
    EXPECT_GT(fencesOn, 0);
    EXPECT_GT(seenBalls, 0);
    EXPECT_GT(seenStraight, 0);
    EXPECT_GT(seenSweeping, 0);
}

}  // namespace fencetest
