// The meshes on a real display: a ring, a nine-slice box and a rippled grid drawn untextured in a
// colour and read back, so that the order of their strip vertices covers what it should and
// nothing more. Needs an X display with OpenGL: tests/program/effects.sh runs these under Xvfb.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "BoxSkin.h"
#include "FlareRing.h"
#include "GridWarp.h"
#include "MemoryIniFile.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "Quad.h"
#include "Renderable.h"
#include "TestSupport.h"
#include "WindowedEngine.h"

namespace {

#define REQUIRE_DISPLAY() REQUIRE_DISPLAY_FROM("tests/program/effects.sh")

constexpr uint32_t kRed = 0xff0000ffu;
constexpr uint32_t kBlack = 0xff000000u;

// The windowed engine: world (x, y) is window pixel (400 + x, 240 - y).
class Display : public qeltest::WindowedEngine {
public:
    // Draws the skin alone in red and reads the frame back.
    std::unique_ptr<GrabbedFrame> draw(Skin* skin) {
        QelGraphics* g = theEngine->graphics;
        g->setInitialFrameRenderState();
        Renderable r;
        r.color = kRed;
        r.bSkipVisibility = 1;
        r.setTransform(skin, nullptr, nullptr, nullptr, nullptr);
        r.render();
        bool ok = false;
        auto frame = g->grabFrameBuffer(&ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(g->frameGLError, 0);
        return frame;
    }
};

uint32_t worldPixel(const GrabbedFrame& f, int x, int y) {
    return qeltest::pixelAt(f, 400 + x, 240 - y);
}

struct Probe { int x, y; bool covered; };

void expectCoverage(const GrabbedFrame& frame, std::initializer_list<Probe> probes, const char* what) {
    for (const Probe& p : probes)
        EXPECT_EQ(worldPixel(frame, p.x, p.y), p.covered ? kRed : kBlack) << what << " at " << p.x << "," << p.y;
}

}  // namespace

TEST(MeshDisplay, RingCoversOnlyTheBandBetweenItsRadii) {
    REQUIRE_DISPLAY();
    Display d;
    ASSERT_TRUE(theEngine->graphics->gl.isLoaded());
    Quad plain;   // no texture: the geometry in the renderable's colour
    FlareRing ring(32);
    ring.copySkin(&plain, 1.0f);
    ring.setRadii(60, 100);
    auto frame = d.draw(&ring);
    expectCoverage(*frame, {{0, 0, false}, {30, 30, false}, {80, 0, true}, {0, -80, true}, {-57, 57, true},
                            {0, 90, true}, {120, 0, false}, {80, 80, false}},
                   "ring");
}

TEST(MeshDisplay, BoxFillsItsWholeRectangle) {
    REQUIRE_DISPLAY();
    Display d;
    Quad plain;
    BoxSkin box(&plain);
    box.setBorders(10, 10, 10, 10);
    box.setSize(200, 100);
    auto frame = d.draw(&box);
    expectCoverage(*frame, {{0, 0, true}, {-95, 45, true}, {95, -45, true}, {-95, -45, true}, {95, 45, true},
                            {0, 47, true}, {-97, 0, true}, {0, 55, false}, {105, 0, false}},
                   "box");
}

TEST(MeshDisplay, GridCoversTheSourceAndMovesWithTheWarp) {
    REQUIRE_DISPLAY();
    Display d;
    Quad plain;
    plain.setSize(160, 80);
    GridWarp grid(&plain, 8, 4);
    auto frame = d.draw(&grid);
    expectCoverage(*frame, {{0, 0, true}, {-75, 35, true}, {75, -35, true}, {-85, 0, false}, {0, 45, false}}, "grid");
    grid.warp(0.0, 20.0f, 0.0f, 0.0f);   // every point moved 20 to the right
    frame = d.draw(&grid);
    expectCoverage(*frame, {{-65, 0, false}, {95, 0, true}, {0, 0, true}}, "warped grid");
}
