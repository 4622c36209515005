// The benchmarks' engine: a bare engine (no window, no device) living in a private HOME of its own,
// so that its log and configuration never touch the user's. Made once per process; returns that
// HOME (empty when the engine already ran).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Qel.h"

inline std::string startBenchEngine() {
    if (theEngine) return {};
    char homeTemplate[] = "/tmp/qelbench-XXXXXX";
    if (!mkdtemp(homeTemplate)) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    setenv("HOME", homeTemplate, 1);
    setenv("QEL_HEADLESS", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    new Qel(QelBare{});
    return homeTemplate;
}
