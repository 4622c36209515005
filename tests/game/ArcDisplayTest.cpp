// An electricity arc and the enemy bolts on a real display, with the game's own art from the data
// archive: the arc spreads along its length and wobbles off the straight line, every bolt variant
// draws, the tinted ones in their tint. The frame is kept as a JPEG in the test output. Needs an X
// display with OpenGL: tests/program/arc_display.sh runs it under Xvfb.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "BulletBolt1.h"
#include "BulletBolt1A.h"
#include "BulletBolt2B.h"
#include "BulletBolt2C.h"
#include "BulletBolt3.h"
#include "BulletBolt4A.h"
#include "ElectricityArcSkin.h"
#include "JpegEncoder.h"
#include "MotionSupport.h"
#include "Qel.h"
#include "Renderable.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "Texture.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace arcdisplaytest {

namespace fs = std::filesystem;

namespace {

const fs::path kBinFolder = fs::read_symlink("/proc/self/exe").parent_path();

struct Area {
    int32_t pixels = 0;
    int32_t left = 100000, right = -100000, top = 100000, bottom = -100000;
    double red = 0.0, green = 0.0, blue = 0.0;
};

// The pixels that differ from the background in a box around a screen point.
Area lookAt(const GrabbedFrame& frame, int32_t cx, int32_t cy, int32_t halfW, int32_t halfH) {
    const uint32_t background = qeltest::pixelAt(frame, 2, 2);
    Area a;
    for (int32_t y = cy - halfH; y <= cy + halfH; ++y)
        for (int32_t x = cx - halfW; x <= cx + halfW; ++x) {
            const uint32_t p = qeltest::pixelAt(frame, x, y);
            if (p == background) continue;
            ++a.pixels;
            a.left = std::min(a.left, x);
            a.right = std::max(a.right, x);
            a.top = std::min(a.top, y);
            a.bottom = std::max(a.bottom, y);
            a.red += p & 0xff;
            a.green += (p >> 8) & 0xff;
            a.blue += (p >> 16) & 0xff;
        }
    if (a.pixels) {
        a.red /= a.pixels;
        a.green /= a.pixels;
        a.blue /= a.pixels;
    }
    return a;
}

}  // namespace

TEST(ArcDisplay, ArcAndBoltsDraw) {
    REQUIRE_DISPLAY_FROM("tests/program/arc_display.sh");
    ASSERT_TRUE(fs::exists(kBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    qeltest::WindowedEngine d;
    QelGraphics* g = d.g();
    ASSERT_TRUE(g->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    motiontest::registerResources({L"debugGroup", L"lightning", L"bulletBolt1", L"bulletBolt2", L"bulletBolt3",
                                   L"bulletBolt4"});
    // A lightning arc 320 long across the upper half, jittering, ticked for a while.
    Renderable arc;
    ElectricityArcSkin* skin = new ElectricityArcSkin(ElectricityArcSkin::MODE_JITTER, 7);
    skin->setSkin(dynamic_cast<Quad*>(theEngine->resourceManager->find(L"lightning:0", true)));
    skin->layout(320.0f, 1.0f, 0.25f);
    for (int32_t i = 0; i < 10; ++i) skin->tick(0.0, 1.0 / 64.0);
    const Vector arcAt(0.0f, 120.0f, 0.0f);
    arc.setTransform(skin, &arcAt, nullptr, nullptr, nullptr);
    arc.bOwnsSkin = true;
    // One bolt of each look in a row across the lower half, flying up, each on its first frame.
    std::vector<std::unique_ptr<BulletBolt>> bolts;
    bolts.emplace_back(new BulletBolt1());
    bolts.emplace_back(new BulletBolt1A());
    bolts.emplace_back(new BulletBolt2B());
    bolts.emplace_back(new BulletBolt2C());
    bolts.emplace_back(new BulletBolt3());
    bolts.emplace_back(new BulletBolt4A());
    const int32_t columns[] = {-300, -180, -60, 80, 200, 300};
    for (size_t i = 0; i < bolts.size(); ++i) {
        BulletBolt& b = *bolts[i];
        b.local_launch(Vector(static_cast<float>(columns[i]), -100.0f, 0.0f), 0.0f, 1.5707964f, 0.0f);
        b.setTransform(b.framesTexture->skins[0], nullptr, nullptr, nullptr, nullptr);
    }
    auto frame = qeltest::drawAndGrab(g, [&] {
        arc.render();
        for (auto& b : bolts) b->render();
    });
    ASSERT_TRUE(frame);
    const fs::path out = kBinFolder / ".." / "test-output";
    fs::create_directories(out);
    UString error;
    EXPECT_TRUE(JpegEncoder::writeFile(utf8ToWide((out / "electricity-arc-and-bolts.jpg").string()), frame->pixels.data(),
                                       frame->width, frame->height, 4, false, 90, error))
        << wideToUtf8(error);

    const int32_t cx = frame->width / 2, cy = frame->height / 2;
    const Area band = lookAt(*frame, cx, cy - 120, 200, 60);
    EXPECT_GT(band.pixels, 1500);
    EXPECT_GT(band.right - band.left, 280) << "the arc spans its length";
    for (size_t i = 0; i < bolts.size(); ++i) {
        const Area a = lookAt(*frame, cx + columns[i], cy + 100, 50, 50);
        EXPECT_GT(a.pixels, 30) << "bolt " << i;
    }
    // The large bolts cover more than the small ones; the cyan one has more blue than red.
    EXPECT_GT(lookAt(*frame, cx + columns[2], cy + 100, 50, 50).pixels, 4 * lookAt(*frame, cx + columns[0], cy + 100, 50, 50).pixels);
    const Area cyan = lookAt(*frame, cx + columns[1], cy + 100, 50, 50);
    EXPECT_GT(cyan.blue, cyan.red + 20) << cyan.red << ", " << cyan.green << ", " << cyan.blue;
    const Area red = lookAt(*frame, cx + columns[3], cy + 100, 50, 50);
    EXPECT_GT(red.red, red.blue + 20) << red.red << ", " << red.green << ", " << red.blue;
}

}  // namespace arcdisplaytest
