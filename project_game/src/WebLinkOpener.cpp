// WebLinkOpener: xdg-open found on the PATH, started with posix_spawnp and not waited for.
#include "WebLinkOpener.h"

#include <spawn.h>

#include <string>

extern char** environ;

pid_t openWebLink(const UString& link) {
    std::string program = "xdg-open";
    std::string argument = wideToUtf8(link);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
    return pid;
}
