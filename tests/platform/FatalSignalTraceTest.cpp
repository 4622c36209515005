// FatalSignalTrace: a crash still ends the process by its own signal, after the stack is written.
#include <csignal>

#include <gtest/gtest.h>

#include "FatalSignalTrace.h"

namespace {

// Not inlined away: the stack must hold a frame of ours.
__attribute__((noinline)) void crashHere(int signal) {
    FatalSignalTrace::install();
    if (signal == SIGSEGV) {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    raise(signal);
}

}  // namespace

TEST(FatalSignalTraceTest, ACrashWritesItsStackAndEndsByItsSignal) {
    if (!FatalSignalTrace::install()) GTEST_SKIP() << "the address sanitizer reports crashes itself";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct { int signal; const char* text; } cases[] = {
        {SIGSEGV, "\\*\\*\\* Fatal signal 11 \\*\\*\\*"},
        {SIGABRT, "\\*\\*\\* Fatal signal 6 \\*\\*\\*"},
        {SIGFPE, "\\*\\*\\* Fatal signal 8 \\*\\*\\*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        EXPECT_EXIT(crashHere(c.signal), testing::KilledBySignal(c.signal),
                    std::string(c.text) + "\nCall stack:\n(.|\n)*0x(.|\n)*\\*\\*\\* End of call stack \\*\\*\\*");
    }
}
