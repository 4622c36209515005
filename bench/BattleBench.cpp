// The battle under load: four players hold the machine gun's fire at power level 10 into a field
// of 100 enemy circles for a stretch of game time, in one process over loopback UDP. Prints the
// server's CPU time per frame (its ticks only) and the bytes per second it sends to each client.
// Then the same for the busiest of the new guns at level 20: each of the eight fires briefly into
// the field, the one whose shots, missiles, outlets and effects the server registers most often
// per second wins, and its row follows. That part holds the game's waves back (one that never
// ends, with no enemies), so the circles stay the whole time; the machine gun's row lets the
// game's first waves run beside them as it always did. `--busiest` runs that part alone.
// Not a test: run it by hand from the bin folder (it reads the data archive there).
#include <cstdio>
#include <cstring>

#include "BusiestGun.h"

using namespace benchguns;

namespace {

constexpr int32_t kLevel = 10;
constexpr int32_t kBusiestLevel = 20;
constexpr double kWarmUp = 2.0;
constexpr double kMeasured = 20.0;

bool printRow(int32_t gun, int32_t level, bool circlesAlone) {
    FieldFigures f;
    if (!fireIntoCircles(gun, level, kWarmUp, kMeasured, circlesAlone, f)) return false;
    std::printf("players %d, %s level %d, enemy circles 100, %.1f s of game time (%d frames of 1/64 s)\n", kPlayers,
                kGunNames[gun], level, f.seconds, f.frames);
    std::printf("server CPU per frame: %.3f ms\n", f.serverCpu * 1000.0);
    std::printf("bytes per second to each client: %.0f\n", f.bytesPerClient);
    std::printf("shots fired %d, hits %d, most objects on the server %zu\n", f.shotsFired, f.hits, f.mostObjects);
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool busiestOnly = argc == 2 && std::strcmp(argv[1], "--busiest") == 0;
    if (argc > 2 || (argc == 2 && !busiestOnly)) {
        std::fprintf(stderr, "usage: %s [--busiest]\n", argv[0]);
        return 2;
    }
    // As it always ran: the game's first waves come and go beside the circles.
    if (!busiestOnly && !printRow(kMachineGun, kLevel, false)) return 1;
    std::printf("\nnew guns at level %d, %d ships, the circles alone (no wave), objects the server registers per second:\n",
                kBusiestLevel, kPlayers);
    const Busiest busiest = findBusiestNewGun(kBusiestLevel, true);
    if (busiest.gun < 0) return 1;
    std::printf("busiest new gun: %s, %.0f objects/s\n", kGunNames[busiest.gun], busiest.objectsPerSecond);
    return printRow(busiest.gun, kBusiestLevel, true) ? 0 : 1;
}
