// Process entry: stores the program name and arguments, builds the engine, and takes it down
// again. The frame loop and the window come with the engine's next steps.
#include <clocale>

#include "Folders.h"
#include "Logger.h"
#include "Qel.h"

int main(int argc, char** argv) {
    // Only character classification follows the environment: ini files keep the C decimal point.
    setlocale(LC_CTYPE, "");
    if (argc > 0) programName = extractFileName(utf8ToWide(argv[0]));
    for (int i = 1; i < argc; ++i) commandLineArguments.push_back(utf8ToWide(argv[i]));

    Qel* engine = new Qel();
    QEL_LOG(L"Engine is up.");
    delete engine;
    return 0;
}
