// FormationPictures: one wave mid-flight, drawn and kept.
#include "FormationPictures.h"

#include <gtest/gtest.h>

#include "FormationSupport.h"
#include "GameController.h"
#include "GameHarness.h"
#include "Matrix.h"
#include "PlayfieldPictures.h"
#include "ProfileAccess.h"
#include "QelNetwork.h"

namespace fs = std::filesystem;
namespace formationpictures {

using namespace gametest;

// The folder is found from the running executable's own path through /proc/self/exe, one level up
// and into test-output. create_directories leaves an existing folder as it is, so every test may
// call this.
fs::path outputFolder() {
    const fs::path out = fs::read_symlink("/proc/self/exe").parent_path() / ".." / "test-output";
    fs::create_directories(out);
    return out;
}

// The FormationClassAt guard holds for the whole function, so the wave class is swapped in before
// the wave starts and restored on every return, the asserts' early returns included.
void keepMidFlight(qeltest::WindowedEngine& display, const MidFlight& shot, const fs::path& out) {
    formationtest::FormationClassAt waveClass(shot.waveClass);
    ProfileAccess profile;
    GameHarness game(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, &profile);
    formationtest::holdShipInCorner(game);
    // The ship is held before the wave starts, so it heads for the corner from the first frame.
    game.startWave(shot.index);
    GameController* gc = game.controller(game.server());
    // The server must reach STATE_STARTWAVE at this index within 10 seconds. ASSERT_TRUE ends the
    // function here, so no picture is kept for a wave that never came.
    ASSERT_TRUE(game.runUntil([&] { return gc->wave == shot.index && gc->state == GameController::STATE_STARTWAVE; }, 10.0))
        << shot.file;
    game.runFor(shot.after);
    // Enemies are counted on the client, because the picture is drawn from the client's
    // controller.
    EXPECT_GE(enemiesShownOnClient(game), shot.shown) << shot.file;
    GameController* mirror = game.controller(game.client());
    const float scale = mirror->playfieldScale;
    auto frame = qeltest::drawAndGrab(display.g(), [&] {
        // The game's camera backs off with the playfield's scale; here the view shrinks by it.
        Matrix view, zoomed;
        display.g()->getViewTransform(&view);
        zoomed = view;
        // Only the first two rows are divided, which shrinks x and y but not depth. With a scale
        // of 1.25 each entry becomes 0.8 of itself, so a playfield 1.25 times as large fills the
        // same window.
        for (int32_t c = 0; c < 4; ++c) {
            zoomed.at(0, c) /= scale;
            zoomed.at(1, c) /= scale;
        }
        display.g()->setViewTransform(&zoomed);
        // THEROLE names the client only while its layers render. The old view is then put back, so
        // later drawing on the display is unaffected.
        THEROLE = game.client();
        for (int32_t i = 0; i < GameController::NUMLAYERS; ++i) mirror->layer(static_cast<GameController::Layer>(i))->render();
        THEROLE = nullptr;
        display.g()->setViewTransform(&view);
    });
    ASSERT_TRUE(frame) << shot.file;
    // A frame with fewer than 3000 lit pixels counts as next to nothing drawn.
    EXPECT_GE(litPixels(*frame), 3000) << shot.file << ": next to nothing drawn";
    keepPicture(*frame, out / shot.file);
}

}  // namespace formationpictures
