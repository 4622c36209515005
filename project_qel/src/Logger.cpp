// Logger: UTF-8 log lines stamped with the milliseconds since the previous line. Logging is a best
// effort: a log that cannot be written never stops the program. Every line is handed to the system
// as it is written, so the log's tail survives a kill.
#include "Logger.h"

#include <algorithm>
#include <cstdarg>

#include "Folders.h"
#include "Qel.h"
#include "TimeValue.h"

QEL_IMPLEMENT_NAMED_CLASS(Logger, 0xb95aee60, nullptr, nullptr)

static const char kUtf8Bom[] = "\xEF\xBB\xBF";

UString Logger::getLogName() { return UString(kProductId) + L".log"; }
UString Logger::getLogPath() { return getUserFolder() + getLogName(); }
UString Logger::getCrashLogName() { return UString(L"crash.") + kProductId + L".log"; }
UString Logger::getCrashLogPath() { return getUserFolder() + getCrashLogName(); }

UString Logger::escapeForeign(const UString& text, size_t limit) {
    UString out;
    const size_t kept = std::min(text.size(), limit);
    for (size_t i = 0; i < kept; ++i) {
        const uint32_t c = static_cast<uint32_t>(text[i]);
        if (c == L'\\') out += L"\\\\";
        else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) out += formatString(L"\\x%02X", c);
        else if (c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
                 (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            out += formatString(L"\\u{%X}", c);
        else out += static_cast<wchar_t>(c);
    }
    if (kept < text.size()) out += formatString(L"... (%d more characters)", static_cast<int32_t>(text.size() - kept));
    return out;
}

Logger::Logger() : path(getLogPath()) {
    stream = std::make_unique<FileStream>(path, FileStream::WRITE);
    if (stream->open) stream->writeString(kUtf8Bom);
    else stream.reset();

    log(L"Application: %s", getVersionText().c_str());
    log(L"Current directory: %s", getCurrentFolder().c_str());
    for (const UString& argument : commandLineArguments) log(L"Command-line parameter: [%s]", argument.c_str());
    log(L"Log file: %s", path.c_str());
    TimeValue now;
    getCurrentTime(now);
    log(L"Log date: %s UTC", formatDateTime(now).c_str());
}

Logger::~Logger() = default;

void Logger::logFrom(const UString* format, ...) {
    if (!stream) return;
    UString text;
    va_list args;
    va_start(args, format);
    formatText(text, *format, args);
    va_end(args);
    writeLine(text);
}

double Logger::readAbsoluteTime() { return getAbsoluteTime(); }

// Whole milliseconds from `earlier` to `now`, truncated; 0 for a step back. The clock counts
// thousandths of a second in a double, so a gap of exactly n ticks can come out a hair below n:
// a millionth of a millisecond of slack keeps it n. A gap beyond the 32-bit count is capped rather
// than converted out of range.
static uint32_t elapsedMilliseconds(double earlier, double now) {
    const double ms = (now - earlier) * 1000.0 + 1e-6;
    if (!(ms >= 1.0)) return 0;
    if (ms >= 4294967295.0) return 0xFFFFFFFFu;
    return static_cast<uint32_t>(ms);
}

void Logger::writeLine(const UString& text) {
    const double now = readAbsoluteTime();
    const uint32_t ms = lastLineTime > 0.0 ? elapsedMilliseconds(lastLineTime, now) : 0;
    // The clock starts again at 0 when SDL is shut down (the engine's last step, or a restart):
    // a step back carries no count rather than a wrapped one.
    const UString line = ms > 0 ? formatString(L"+%lu\t%s", static_cast<unsigned long>(ms), text.c_str())
                                 : formatString(L"\t%s", text.c_str());
    // Each line goes to the system at once (one write call): a kill or a crash by signal then
    // loses nothing already logged, and the cost is one system call per line, not a disk sync.
    stream->writeLine(line);
    stream->flush();
    lastLineTime = now;
}

void Logger::close() {
    if (!stream) return;
    stream->flush();
    stream.reset();
    copyFile(path, getCrashLogPath());
}

void qelLogFrom(const char* function, const UString* format, ...) {
    if (!theEngine || !theEngine->logger) return;
    UString message;
    va_list args;
    va_start(args, format);
    formatText(message, *format, args);
    va_end(args);
    theEngine->logger->log(L"%s(): %s", utf8ToWide(function).c_str(), message.c_str());
}
