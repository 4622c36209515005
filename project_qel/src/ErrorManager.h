// ErrorManager: the one road out of the program on a fatal condition. Logs the report, restores
// the desktop, tells the user, leaves the crash files for the error-report wizard and exits (-1).
#pragma once

#include <cstdint>
#include <type_traits>

#include "RuntimeClass.h"
#include "TextUtils.h"

class ErrorManager {
    QEL_DECLARE_ROOT_CLASS()
public:
    ErrorManager();
    virtual ~ErrorManager();

    // Formats the report and runs the fatal sequence. Usable before the error manager exists.
    template <typename... Args>
    [[noreturn]] static void error(const UString& format, Args... args) {
        static_assert((std::is_scalar<Args>::value && ...), "pass a UString as s.c_str()");
        errorFrom(&format, args...);
    }
    [[noreturn]] static void errorFrom(const UString* format, ...);

    // A seam for fuzz targets: when set, every fatal report is formatted and handed to the handler
    // before anything else happens. A handler that throws turns the report into a return to its
    // caller; one that returns lets the fatal sequence go on as usual.
    using FatalHandler = void (*)(const UString& report);
    static void setFatalHandler(FatalHandler handler);

    static UString getGLErrorName(uint32_t code);
    static UString getCrashImageName();
    static UString getCrashImagePath();

    // The three report forms, used by the macros below.
    [[noreturn]] static void assertFailed(const wchar_t* statement, const char* function, const char* file, int line);
    [[noreturn]] static void sdlFailed(const wchar_t* statement, const char* function, const char* file, int line);
    [[noreturn]] static void fatal(const UString& message, const char* function, const char* file, int line);
};

// A failed condition ends the program with "Assertion failed." and the statement's text.
#define QEL_ASSERT(cond)                                                                     \
    do {                                                                                     \
        if (!(cond)) ErrorManager::assertFailed(L"" #cond, __func__, __FILE__, __LINE__);    \
    } while (0)

// A failed SDL call ends the program with SDL's own error text.
#define QEL_SDL_ASSERT(cond)                                                                 \
    do {                                                                                     \
        if (!(cond)) ErrorManager::sdlFailed(L"" #cond, __func__, __FILE__, __LINE__);       \
    } while (0)

// A plain fatal error with an already formatted message.
#define QEL_ERROR(message) ErrorManager::fatal((message), __func__, __FILE__, __LINE__)
