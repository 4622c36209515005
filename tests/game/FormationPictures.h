// FormationPictures: what the formation waves' display tests share: a wave played in a fresh game
// with the ship in the corner, caught mid-flight, drawn zoomed out by the playfield's scale (as the
// game's camera backs off) and kept as a picture for a person to judge.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "RuntimeClass.h"
#include "WindowedEngine.h"

namespace formationpictures {

struct MidFlight {
    int32_t index;
    double after;                       // seconds after the formation is made
    int32_t shown;                      // counted enemies in the playfield at least
    RuntimeClass* (*waveClass)();       // played at the index instead of the game's own (or null)
    std::string file;                   // kept under this name in the output folder
};

// The folder the display tests keep their pictures in (build/test-output).
std::filesystem::path outputFolder();
void keepMidFlight(qeltest::WindowedEngine& display, const MidFlight& shot, const std::filesystem::path& out);

}  // namespace formationpictures
