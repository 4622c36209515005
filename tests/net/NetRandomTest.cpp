// The shared generator: the reference outputs, equal sequences after one seed, draws of nothing,
// the half-open range, and the refusal to draw outside code that runs on both sides.
#include "RoleHarness.h"

#include <random>

using namespace roletest;

namespace {
class NetRandomTest : public RoleFixture {};
}  // namespace

TEST_F(NetRandomTest, MatchesTheReferenceGenerator) {
    NetRandom unseeded;
    EXPECT_EQ(unseeded.index, NetRandom::UNSEEDED);
    EXPECT_EQ(unseeded.next(), 3499211612u);
    for (uint32_t seed : {0u, 1u, 20240611u, 0xFFFFFFFFu}) {
        NetRandom r;
        r.seed(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 1500; ++i) ASSERT_EQ(r.next(), reference()) << seed << " draw " << i;
    }
}

TEST_F(NetRandomTest, DrawsAgreeAfterOneSeedAndZeroDrawsNothing) {
    NetRole role;
    role.bExecutesOnServer = role.bExecutesOnClient = true;
    NetRandom a, b;
    a.seed(77);
    b.seed(77);
    EXPECT_EQ(a.getI(0), 0);
    EXPECT_EQ(a.getF(0.0f), 0.0f);
    for (int i = 1; i < 200; ++i) {
        EXPECT_EQ(a.getI(i), b.getI(i));
        const float f = a.getF(2.5f);
        EXPECT_EQ(f, b.getF(2.5f));
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 2.5f);
    }
    // getF(1.0) stays below 1.0 even where the float rounding of a draw near the top would reach it.
    NetRandom tempering;
    tempering.seed(5);
    for (int i = 0; i < 100000; ++i) ASSERT_LT(tempering.getF(1.0f), 1.0f);
    uint8_t stored[NetRandom::STORED_SIZE];
    a.store(stored);
    NetRandom restored;
    ASSERT_TRUE(restored.restore(stored));
    EXPECT_EQ(restored.next(), a.next());
    THEROLE = nullptr;
}

TEST_F(NetRandomTest, DrawingOutsideSharedCodeStops) {
    NetRole role;
    NetRandom r;
    EXPECT_QEL_FATAL(r.getI(5), "THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient");
    EXPECT_QEL_FATAL(r.getF(1.0f), "Function: getF()");
    THEROLE = nullptr;
}
