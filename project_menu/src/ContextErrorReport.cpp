// ContextErrorReport: the pending test looks for the two crash files by name.
#include "ContextErrorReport.h"

#include "Folders.h"

ContextErrorReport::ContextErrorReport() : StandInScreen(L"ContextErrorReport") {}
ContextErrorReport::~ContextErrorReport() = default;

bool ContextErrorReport::isReportPending() {
    const UString folder = getUserFolder();
    const UString base = UString(L"crash.") + kProductId;
    return fileExists(folder + base + L".log") || fileExists(folder + base + L".mdmp");
}
