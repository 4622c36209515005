// PlayfieldPictures: what the display tests of a live game share: a client's playfield drawn into
// a grabbed frame, and a frame kept as a JPEG in the test output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "GameHarness.h"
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

}  // namespace gametest
