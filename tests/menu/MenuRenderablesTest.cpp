// The small renderables of the menus: the wipe's radius table, its progress and shape, the
// progress bar's fill, and the pointer's press animation.
#include <cmath>
#include <memory>

#include "ContextManager.h"
#include "HyperspaceRing.h"
#include "MenuTestSupport.h"
#include "MousePointer.h"
#include "ProgressBar.h"
#include "Quad.h"
#include "ResourceManager.h"

namespace {

TEST(HyperspaceRing, RadiusTableGrowsByAFactorPerStep) {
    menutest::MenuFixture f(false);
    HyperspaceRing ring;
    struct Case { int32_t k; float radius; };
    // The table is read up to index 383. The checked values rise from 2 at step 0 to about 909 at
    // the last, each within 0.01.
    const Case cases[] = {{0, 2.0f}, {1, 3.004f}, {63, 73.77f}, {64, 75.06f}, {255, 445.66f}, {383, 908.94f}};
    for (const Case& c : cases) EXPECT_NEAR(ring.radiusTable[c.k], c.radius, 0.01f) << c.k;
}

TEST(HyperspaceRing, ProgressFollowsTheTargetAtOneUnitPerSecond) {
    menutest::MenuFixture f(false);
    HyperspaceRing ring;
    ring.targetProgress = 1.0f;
    // Each 0.25 s tick moves progress 0.25 toward the target and stops on it, so after the fourth
    // tick it holds at 1. The way down mirrors this.
    for (float expected : {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}) {
        ring.tick(0.0, 0.25);
        EXPECT_FLOAT_EQ(ring.progress, expected);
    }
    ring.targetProgress = 0.0f;
    for (float expected : {0.75f, 0.5f, 0.25f, 0.0f, 0.0f}) {
        ring.tick(0.0, 0.25);
        EXPECT_FLOAT_EQ(ring.progress, expected);
    }
    ring.targetProgress = 0.6f;
    // From 0, a one-second tick could move a full unit, but progress stops at the 0.6 target.
    ring.tick(0.0, 1.0);
    EXPECT_FLOAT_EQ(ring.progress, 0.6f) << "never past the target";
}

TEST(HyperspaceRing, AtFullProgressTheBandFillsTheDiscAndTapersAtTheEnd) {
    menutest::MenuFixture f(false);
    HyperspaceRing ring;
    ring.progress = 1.0f;
    auto strips = std::make_unique<HyperspaceRing::Strips>();
    ring.buildStrips(*strips);
    // Vertices 2k and 2k + 1 of the core strip are the inner and outer edge of step k. The
    // lambda's radius is a vertex's distance from the origin.
    auto radius = [](const float (*strip)[2], int32_t v) { return std::hypot(strip[v][0], strip[v][1]); };
    // Step 100 has full thickness: from the turn before to its own radius.
    EXPECT_NEAR(radius(strips->core, 200), ring.radiusTable[100 - 64], 0.01f);
    // Vertex 200 is step 100's inner edge, at radiusTable[36], 64 steps back; vertex 201 is its
    // outer edge, at radiusTable[100].
    EXPECT_NEAR(radius(strips->core, 201), ring.radiusTable[100], 0.01f);
    // The last 56 steps taper: the last one keeps 1/56 of its gap.
    const float lastGap = ring.radiusTable[383] - ring.radiusTable[383 - 64];
    EXPECT_NEAR(radius(strips->core, 2 * 383 + 1) - radius(strips->core, 2 * 383), lastGap / 56.0f, 0.01f);
    // Half way: the band is a sixteenth of the gap, and steps from 96 on have no thickness.
    ring.progress = 0.5f;
    ring.buildStrips(*strips);
    // Step 20 has no step a turn before it, so its gap starts at radius 0.
    const float gap = ring.radiusTable[20] - 0.0f;
    EXPECT_NEAR(radius(strips->core, 41) - radius(strips->core, 40), gap / 16.0f, 0.01f);
    EXPECT_NEAR(radius(strips->core, 2 * 96), radius(strips->core, 2 * 96 + 1), 0.001f);
}

TEST(ProgressBar, TheFillShowsTheMatchingPartOfItsSkinUnstretched) {
    menutest::MenuFixture f(false);
    auto* texture = static_cast<Texture*>(theEngine->resourceManager->find(L"gui-game-progressBar", true));
    // fillSkin is skin 1 of the progress bar texture. The bar's fill quad is compared against it
    // in u range and in size.
    const Quad* fillSkin = static_cast<const Quad*>(texture->skins.at(1));
    ProgressBar bar(texture, 0, 1, false);
    const Quad* quad = static_cast<const Quad*>(bar.fill.pSkin);
    struct Case { float set, fraction; };
    // setFraction clamps to [0, 1]: -0.5 gives 0 and 2 gives 1. A fraction of 0.5 shows half the
    // skin's u range at half its width, so a 200-pixel fill skin would be drawn 100 wide.
    const Case cases[] = {{-0.5f, 0.0f}, {0.5f, 0.5f}, {2.0f, 1.0f}, {1.0f, 1.0f}};
    for (const Case& c : cases) {
        bar.setFraction(c.set);
        EXPECT_FLOAT_EQ(bar.fraction, c.fraction) << c.set;
        EXPECT_FLOAT_EQ(quad->uvTopLeft.u, fillSkin->uvTopLeft.u) << c.set << ": starts at the skin's left edge";
        EXPECT_NEAR(quad->uvBottomRight.u - quad->uvTopLeft.u,
                    c.fraction * (fillSkin->uvBottomRight.u - fillSkin->uvTopLeft.u), 1e-6) << c.set;
        EXPECT_NEAR(quad->width, c.fraction * fillSkin->width, 1e-3) << c.set << ": texture pixels, not stretched";
    }
    EXPECT_FLOAT_EQ(bar.fill.position.x, -fillSkin->width / 2) << "the fill grows from the bar's left end";
    ProgressBar upward(texture, -1, 1, true);
    EXPECT_EQ(upward.pSkin, nullptr) << "no frame";
    upward.setFraction(0.25f);
    const Quad* up = static_cast<const Quad*>(upward.fill.pSkin);
    // The upward bar keeps the skin's bottom v edge and scales height, so a fraction of 0.25 gives
    // a quarter of the skin's height.
    EXPECT_FLOAT_EQ(up->uvBottomRight.v, fillSkin->uvBottomRight.v) << "an upward bar grows from the bottom";
    EXPECT_NEAR(up->height, 0.25f * fillSkin->height, 1e-3);
}

TEST(MousePointer, PressWalksThroughTheFramesInAnEighthOfASecond) {
    menutest::StackHarness h(false);
    MousePointer* pointer = h.stack->mousePointer;
    const auto& skins = pointer->texture->skins;
    // The pointer's texture has four skins: skin 0 at rest and skin 3 when fully pressed.
    ASSERT_EQ(skins.size(), 4u);
    h.stack->push(new Context());
    h.frame();
    EXPECT_EQ(pointer->pSkin, skins[0]);
    h.input()->handleMouseButtonDown(100, 100, 0);
    h.frames(3);   // 1/64 s each: 8 x 3/64 = 0.375 held so far, give or take the press frame
    EXPECT_GT(pointer->pressProgress, 0.0f);
    EXPECT_LT(pointer->pressProgress, 1.0f);
    // Ten more frames take the hold past an eighth of a second, so progress reaches 1 and stays
    // clamped there.
    h.frames(10);
    EXPECT_FLOAT_EQ(pointer->pressProgress, 1.0f);
    EXPECT_EQ(pointer->pSkin, skins[3]) << "fully pressed: the last frame";
    h.input()->handleMouseButtonUp(100, 100, 0);
    // Twelve frames after the release bring progress back to 0 and the pointer back to skin 0.
    h.frames(12);
    EXPECT_FLOAT_EQ(pointer->pressProgress, 0.0f);
    EXPECT_EQ(pointer->pSkin, skins[0]);
}

}  // namespace
