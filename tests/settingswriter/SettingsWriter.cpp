// Sets the Maximum FPS in the settings file under the HOME it is given, as a player would in the
// options, before the game starts there: the program tests pace their games this way, several at
// once. The settings there are read as the game reads them; without a file, the game's defaults
// (with an installation id of their own) are the ones written.
//
//   settings_writer <HOME of the game> maxFps <25 to 125, in steps of 5>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

#include "GameConfiguration.h"
#include "Qel.h"

namespace {

int fail(const char* why) {
    std::fprintf(stderr, "settings_writer: %s\n", why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || std::string(argv[2]) != "maxFps")
        return fail("usage: settings_writer <HOME of the game> maxFps <25 to 125>");
    char* end = nullptr;
    const long fps = std::strtol(argv[3], &end, 10);
    if (*argv[3] == '\0' || *end != '\0' || fps < 25 || fps > 125 || fps % 5 != 0)
        return fail("the Maximum FPS is a number from 25 to 125 in steps of 5");
    setenv("HOME", argv[1], 1);
    // Two homes written in the same second still get installation ids of their own.
    randomSeed = static_cast<uint32_t>(std::time(nullptr)) ^ (static_cast<uint32_t>(getpid()) << 16);
    GameConfiguration settings;
    settings.maxFps = static_cast<int32_t>(fps);
    return settings.save() ? 0 : fail("the settings could not be saved");
}
