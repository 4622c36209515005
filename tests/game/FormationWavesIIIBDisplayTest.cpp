// The fenced rings, the football ring, the roulette wheel, the supernova rocks (with and without the
// safebox), the three-ring circus and the two-stage fence wave on a real display, in one process
// with the game's own art: each wave mid-flight with its formation in, kept as wave-<index>.jpg
// (the two-stage wave, which no index plays, as wave-todo2.jpg) in the test output for a person to
// judge. Needs an X display with OpenGL: tests/program/formation_waves_iii_b_display.sh runs it
// under Xvfb.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Enemy.h"
#include "FormationSupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "JpegEncoder.h"
#include "Matrix.h"
#include "PlayfieldPictures.h"
#include "ProfileAccess.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "WaveToDo2.h"
#include "WindowedEngine.h"

namespace fs = std::filesystem;
using namespace gametest;

namespace {

const fs::path kFormationIIIBBinFolder = fs::read_symlink("/proc/self/exe").parent_path();

}  // namespace

TEST(FormationWavesIIIBDisplay, EachWaveMidFlightWithItsFormationIn) {
    REQUIRE_DISPLAY_FROM("tests/program/formation_waves_iii_b_display.sh");
    ASSERT_TRUE(fs::exists(kFormationIIIBBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    auto display = std::make_unique<qeltest::WindowedEngine>();
    ASSERT_TRUE(display->g()->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    const fs::path out = kFormationIIIBBinFolder / ".." / "test-output";
    fs::create_directories(out);
    struct Shot {
        int32_t index;
        double after;    // seconds after the formation is made
        int32_t shown;   // enemies in the playfield at least
        RuntimeClass* (*waveClass)();
        const char* name;
    };
    // (blocks, fences and balls are not counted; the wheel reaches beyond the playfield's sides, the
    // rocks cross the tripled playfield in a few seconds)
    const Shot shots[] = {{47, 4.0, 2, nullptr, "wave-047.jpg"},          {55, 5.5, 28, nullptr, "wave-055.jpg"},
                          {111, 5.5, 28, nullptr, "wave-111.jpg"},        {51, 5.0, 28, nullptr, "wave-051.jpg"},
                          {112, 5.0, 7, nullptr, "wave-112.jpg"},         {70, 4.0, 6, nullptr, "wave-070.jpg"},
                          {77, 4.0, 8, nullptr, "wave-077.jpg"},          {78, 3.0, 4, nullptr, "wave-078.jpg"},
                          {117, 9.0, 30, nullptr, "wave-117.jpg"},
                          {32, 2.5, 3, &WaveToDo2::staticClass, "wave-todo2.jpg"}};
    for (const Shot& s : shots) {
        formationtest::FormationClassAt waveClass(s.waveClass);
        ProfileAccess profile;
        GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
        HeldInput aside;
        aside.target = Vector(-380.0f, -228.0f, 0.0f);
        game.holdInput(0, aside);
        game.startWave(s.index);
        GameController* gc = game.controller(game.server());
        ASSERT_TRUE(game.runUntil([&] { return gc->wave == s.index && gc->state == GameController::STATE_STARTWAVE; }, 10.0))
            << s.index;
        game.runFor(s.after);
        EXPECT_GE(enemiesShownOnClient(game), s.shown) << s.index;
        GameController* mirror = game.controller(game.client());
        const float scale = mirror->playfieldScale;
        auto frame = qeltest::drawAndGrab(display->g(), [&] {
            // The game's camera backs off with the playfield's scale; here the view shrinks by it.
            Matrix view, zoomed;
            display->g()->getViewTransform(&view);
            zoomed = view;
            for (int32_t c = 0; c < 4; ++c) {
                zoomed.at(0, c) /= scale;
                zoomed.at(1, c) /= scale;
            }
            display->g()->setViewTransform(&zoomed);
            THEROLE = game.client();
            for (int32_t i = 0; i < GameController::NUMLAYERS; ++i)
                mirror->layer(static_cast<GameController::Layer>(i))->render();
            THEROLE = nullptr;
            display->g()->setViewTransform(&view);
        });
        ASSERT_TRUE(frame) << s.index;
        EXPECT_GE(litPixels(*frame), 3000) << s.index << ": next to nothing drawn";
        const std::string file = s.name;
        UString error;
        EXPECT_TRUE(JpegEncoder::writeFile(utf8ToWide((out / file).string()), frame->pixels.data(), frame->width, frame->height,
                                           4, false, 90, error))
            << file << ": " << wideToUtf8(error);
    }
}
