// NetLogPath: the file name and its place in the user folder.
#include "NetLogPath.h"

#include "Folders.h"

UString getNetLogFileName() { return UString(L"crash.") + L"KR7Vindledemo" + L".net"; }

UString getNetLogFilePath() { return getUserFolder() + getNetLogFileName(); }
