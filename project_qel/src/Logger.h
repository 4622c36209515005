// Logger: the run's log file in the user folder, replaced at every start. Every line carries the
// milliseconds since the line before it; after a fatal error the log is copied to the crash log.
// Lines reach the file as they are written, so a kill or a crash keeps the last of them.
#pragma once

#include <memory>
#include <type_traits>

#include "FileStream.h"
#include "RuntimeClass.h"
#include "TextUtils.h"

class Logger {
    QEL_DECLARE_ROOT_CLASS()
public:
    Logger();
    virtual ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // printf-style; "%s" takes a wide text (const wchar_t*).
    template <typename... Args>
    void log(const UString& format, Args... args) {
        static_assert((std::is_scalar<Args>::value && ...), "pass a UString as s.c_str()");
        logFrom(&format, args...);
    }
    void logFrom(const UString* format, ...);
    // Flushes and closes the log and leaves the crash copy beside it.
    void close();

    // Text that came from outside the program (a peer's refusal, a name) as a log line may carry
    // it: control characters, line and paragraph separators, text-direction controls and lone
    // surrogates become "\x1B" or "\u{202E}", a backslash doubles, and only the first `limit`
    // characters are kept, with the count of the rest. A peer then cannot forge or hide lines.
    static constexpr size_t kForeignTextLimit = 256;
    static UString escapeForeign(const UString& text, size_t limit = kForeignTextLimit);

    static UString getLogName();
    static UString getLogPath();
    static UString getCrashLogName();
    static UString getCrashLogPath();

    UString path;
    std::unique_ptr<FileStream> stream;
    double lastLineTime = 0.0;

protected:
    // The platform clock; a seam so that the line stamps can be checked exactly.
    virtual double readAbsoluteTime();

private:
    void writeLine(const UString& text);
};

// Logs "%s(): %s" with the calling function's name and the formatted message, when the engine
// and its logger exist.
void qelLogFrom(const char* function, const UString* format, ...);
template <typename... Args>
void qelLog(const char* function, const UString& format, Args... args) {
    static_assert((std::is_scalar<Args>::value && ...), "pass a UString as s.c_str()");
    qelLogFrom(function, &format, args...);
}
#define QEL_LOG(...) qelLog(__func__, __VA_ARGS__)
