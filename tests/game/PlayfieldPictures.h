// PlayfieldPictures: what the display tests of a live game share: a client's playfield drawn into
// a grabbed frame, and a frame kept as a JPEG in the test output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "GameHarness.h"
#include "ProfileAccess.h"
#include "WindowedEngine.h"

namespace gametest {

// Every scene layer of the client's controller, as that client holds them, in a cleared frame.
std::unique_ptr<GrabbedFrame> grabPlayfield(QelGraphics* g, GameHarness& game, int32_t clientIndex = 0);
// The same, with the view shrunk by the client's playfield scale, as the game's camera backs off
// on an enlarged playfield.
std::unique_ptr<GrabbedFrame> grabScaledPlayfield(QelGraphics* g, GameHarness& game, int32_t clientIndex = 0);
// Writes the frame as a JPEG of quality 90; a failed write is a test failure.
void keepPicture(const GrabbedFrame& frame, const std::filesystem::path& file);
// Pixels of the frame that differ from its top-left corner's colour.
int32_t litPixels(const GrabbedFrame& frame);
// Counted enemies the client shows (out of their groups, alive) whose centre lies inside the
// playfield.
int32_t enemiesShownOnClient(GameHarness& game);

// A live game in a window for the boss pictures: the window's engine (after the game's art), a wave
// table that never ends a wave, and one local game whose ship is flown to `shipTarget`, ready to
// be hit, two seconds in. Members go in reverse order, the game first.
struct BossStage {
    std::unique_ptr<qeltest::WindowedEngine> display;
    std::unique_ptr<PlainWaves> quiet;
    std::unique_ptr<ProfileAccess> profile;
    std::unique_ptr<GameHarness> game;
};
// Opens the stage; a failed step is a test failure and leaves it half open.
void openBossStage(BossStage& stage, Vector shipTarget);

}  // namespace gametest
