// The timed renderable: delay, fade in, full alpha, fade out, removal, and odd timings.
#include <limits>
#include <string>
#include <vector>

#include "Qel.h"
#include "TestSupport.h"
#include "TimedRenderable.h"

using qeltest::BareEngine;

namespace {

uint32_t timedRenderableAlphaOf(const TimedRenderable& r) { return r.color >> 24; }

}  // namespace

TEST(TimedRenderable, FadesOutOverItsLastSecondAndGoes) {
    BareEngine engine;
    QelBase layer;
    TimedRenderable* r = new TimedRenderable();
    r->color = 0x00336699u;
    r->lifetime = 2.0;
    r->fadeOut = 1.0;
    layer.addTail(r);
    const uint32_t expected[] = {255, 255, 255, 255, 191, 127, 63, 0};   // every 0.25 s
    for (int i = 0; i < 8; ++i) {
        layer.tick(0.0, 0.25);
        ASSERT_EQ(layer.firstChild, r) << i;
        EXPECT_EQ(timedRenderableAlphaOf(*r), expected[i]) << "after " << (i + 1) * 0.25 << " s";
        EXPECT_EQ(r->color & 0x00ffffffu, 0x00336699u);
    }
    layer.tick(0.0, 0.25);
    EXPECT_EQ(layer.firstChild, nullptr);
}

TEST(TimedRenderable, WaitsItsDelayThenFadesIn) {
    BareEngine engine;
    TimedRenderable r;
    r.delay = 0.5;
    r.fadeIn = 1.0;
    r.color = 0x12ffffffu;
    r.tick(0.0, 0.25);
    EXPECT_EQ(r.elapsed, 0.0);
    EXPECT_EQ(timedRenderableAlphaOf(r), 0x12u);
    theEngine->statRenderables = 0;
    r.render();
    EXPECT_EQ(theEngine->statRenderables, 0);   // not drawn during the delay
    r.tick(0.0, 0.5);   // the delay runs out in this tick, which already counts
    EXPECT_EQ(r.elapsed, 0.5);
    EXPECT_EQ(timedRenderableAlphaOf(r), 127u);
    r.render();
    EXPECT_EQ(theEngine->statRenderables, 1);
    r.tick(0.0, 0.75);
    EXPECT_EQ(timedRenderableAlphaOf(r), 255u);
}

TEST(TimedRenderable, KeptWithoutAutoDelete) {
    BareEngine engine;
    QelBase layer;
    TimedRenderable* r = new TimedRenderable();
    r->lifetime = 0.5;
    r->bAutoDelete = false;
    layer.addTail(r);
    for (int i = 0; i < 5; ++i) layer.tick(0.0, 0.25);
    EXPECT_EQ(layer.firstChild, r);
}

TEST(TimedRenderable, OddTimingsGiveAKnownAlphaAndEnd) {
    BareEngine engine;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        double lifetime, fadeIn, fadeOut;
        std::vector<uint32_t> alphas;   // after each 0.25 s tick it lives through; gone at the next
    };
    const Row rows[] = {
        {nan, 0, 0, {}},                          // no lifetime: gone at once
        {1, nan, nan, {255, 255, 255, 255}},      // fades that are no numbers: none
        {1, -1, -1, {255, 255, 255, 255}},
        {0, 1, 1, {}},
        {-3, 0, 0, {}},
        {1, 0, 5, {38, 25, 12, 0}},               // a fade-out longer than the life
        {1, inf, 0, {0, 0, 0, 0}},                // a fade-in that never gets anywhere
        {1, 0, inf, {0, 0, 0, 0}},
        {1, 2, 0, {31, 63, 95, 127}},             // cut off halfway through the fade-in
        {0.3, 0, 1, {12, 0}},                     // a life that ends between two ticks
    };
    for (const Row& row : rows) {
        const std::string name = testing::PrintToString(std::vector<double>{row.lifetime, row.fadeIn, row.fadeOut});
        QelBase layer;
        TimedRenderable* r = new TimedRenderable();
        r->color = 0xff336699u;
        r->lifetime = row.lifetime;
        r->fadeIn = row.fadeIn;
        r->fadeOut = row.fadeOut;
        layer.addTail(r);
        for (size_t i = 0; i < row.alphas.size(); ++i) {
            layer.tick(0.0, 0.25);
            ASSERT_EQ(layer.firstChild, r) << name << " tick " << i + 1;
            EXPECT_EQ(timedRenderableAlphaOf(*r), row.alphas[i]) << name << " tick " << i + 1;
            EXPECT_EQ(r->color & 0x00ffffffu, 0x00336699u) << name;
        }
        layer.tick(0.0, 0.25);
        EXPECT_EQ(layer.firstChild, nullptr) << name << " outlived its time";
    }
}
