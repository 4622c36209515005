// Process entry: keeps the program name and the arguments as wide texts, runs the main loop until
// the player or the application asks to quit, then shuts down.
#include <clocale>

#include "FatalSignalTrace.h"
#include "Folders.h"
#include "MainLoop.h"

int main(int argc, char** argv) {
    FatalSignalTrace::install();
    // Only character classification follows the environment: ini files keep the C decimal point.
    setlocale(LC_CTYPE, "");
    if (argc > 0) programName = extractFileName(utf8ToWide(argv[0]));
    for (int i = 1; i < argc; ++i) commandLineArguments.push_back(utf8ToWide(argv[i]));

    runMainLoop();
    exitApplication();
    return 0;
}
