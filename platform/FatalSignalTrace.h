// FatalSignalTrace: on a fatal signal (a segmentation fault, a bus error, an abort, ...) writes the
// signal and the call stack to standard error, then ends the process by that signal as before, so
// a crash on a machine nobody watches still says where it happened. Only async-signal-safe calls
// run in the handler; the stack comes as module+offset, for addr2line.
#pragma once

class FatalSignalTrace {
public:
    // Installs the handler once; true when it is in place. Does nothing (false) under
    // AddressSanitizer, which reports these itself.
    static bool install();
};
