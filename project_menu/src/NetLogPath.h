// NetLogPath: where a game client records its network traffic, named in one place for the
// recording, the playback choice and the error report.
#pragma once

#include "TextUtils.h"

// "crash." + product id + ".net".
UString getNetLogFileName();
// The user folder (ending in its separator) + getNetLogFileName().
UString getNetLogFilePath();
