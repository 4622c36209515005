// FatalSignalTrace: the handler writes with write(2) and backtrace_symbols_fd only; backtrace is
// called once at install, as its first call may load the unwinder (and allocate).
#include "FatalSignalTrace.h"

#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define QEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_ASAN 1
#endif
#endif

#ifndef QEL_ASAN
namespace {

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void writeText(const char* text) {
    ssize_t ignored = write(STDERR_FILENO, text, strlen(text));
    (void)ignored;
}

// The signal's number in decimal, without the library's formatting (not safe in a handler).
void writeNumber(int value) {
    char digits[12];
    int n = 0;
    unsigned rest = static_cast<unsigned>(value);
    do { digits[sizeof digits - 1 - n++] = static_cast<char>('0' + rest % 10); rest /= 10; } while (rest);
    ssize_t ignored = write(STDERR_FILENO, digits + sizeof digits - n, static_cast<size_t>(n));
    (void)ignored;
}

void onFatalSignal(int signal) {
    writeText("*** Fatal signal ");
    writeNumber(signal);
    writeText(" ***\nCall stack:\n");
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    writeText("*** End of call stack ***\n");
    // The handler was reset on entry: the same signal again ends the process by its default action,
    // so the exit status (and a core, where the system keeps one) stay as without the handler.
    raise(signal);
}

}  // namespace
#endif

bool FatalSignalTrace::install() {
#ifdef QEL_ASAN
    return false;
#else
    static bool installed = false;
    if (installed) return true;
    installed = true;
    void* frame[1];
    backtrace(frame, 1);
    // A stack overflow leaves no stack for the handler: it runs on one of its own.
    static char alternateStack[64 * 1024];
    stack_t stack;
    memset(&stack, 0, sizeof stack);
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    // Once only: a fault inside the handler ends the process by the default action.
    action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    for (int signal : kSignals) sigaction(signal, &action, nullptr);
    return true;
#endif
}
