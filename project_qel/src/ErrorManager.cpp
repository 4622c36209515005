// ErrorManager: the fatal sequence. A report raised on another thread (the audio callback) only
// logs, prints and exits; a report raised while one is being made goes straight to the exit.
#include "ErrorManager.h"

#include "DataSourceScope.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Folders.h"
#include "Logger.h"
#include "Qel.h"
#include "QelGraphics.h"

QEL_IMPLEMENT_NAMED_CLASS(ErrorManager, 0x2a617545, nullptr, nullptr)

namespace {

std::atomic<bool> reportRunning{false};
ErrorManager::FatalHandler fatalHandler = nullptr;
thread_local bool reportingOnThisThread = false;

void logFatal(const UString& text) {
    if (theEngine && theEngine->logger) theEngine->logger->log(L"%s(): %s", L"error", text.c_str());
}

void printFatal(const UString& text) {
    printf("*** ERROR *** %s\n", wideToUtf8(text).c_str());
    fflush(stdout);
}

[[noreturn]] void quickExit() {
    if (theEngine && theEngine->logger) theEngine->logger->close();
    fflush(stdout);
    std::_Exit(255);  // what exit(-1) reports
}

}  // namespace

ErrorManager::ErrorManager() { QEL_LOG(L"Starting..."); }

ErrorManager::~ErrorManager() = default;

void ErrorManager::errorFrom(const UString* format, ...) {
    UString text;
    va_list args;
    va_start(args, format);
    formatText(text, *format, args);
    va_end(args);
    // A decoder failing on shipped data: the report names the archive that holds it.
    text = DataSourceScope::annotate(text);

    if (fatalHandler) fatalHandler(text);
    if (reportingOnThisThread) {
        // A step of the report failed in turn: no second round of screenshots and boxes.
        logFatal(text);
        printFatal(text);
        quickExit();
    }
    if (reportRunning.exchange(true)) {
        // Another thread is already reporting and will end the process.
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    reportingOnThisThread = true;

    logFatal(text);
    const bool onMainThread = !theEngine || std::this_thread::get_id() == theEngine->mainThread;
    if (!onMainThread) {
        // The window, OpenGL and message boxes belong to the main thread, which is still running.
        printFatal(text);
        logFatal(L"Forced exit.");
        quickExit();
    }

    if (theEngine) theEngine->bShuttingDown = true;
    if (theEngine && theEngine->input) SDL_ShowCursor(1);
    if (theEngine && theEngine->graphics) {
        QelGraphics* graphics = theEngine->graphics;
        graphics->saveScreenshot(getCrashImagePath());
        if (graphics->bFullScreen) {
            // Cleared first: a failure inside the restore must not try the restore again.
            graphics->bFullScreen = false;
            graphics->restorePresentation(true);
        }
        graphics->releaseDevice();
    }
    fatalErrorBox(text);
    logFatal(L"Forced exit.");
    if (theEngine && theEngine->logger) theEngine->logger->close();
    exitProcess();
}

void ErrorManager::assertFailed(const wchar_t* statement, const char* function, const char* file, int line) {
    error(L"Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d", L"Assertion failed.", statement,
          utf8ToWide(function).c_str(), extractFileName(utf8ToWide(file)).c_str(), line);
}

void ErrorManager::sdlFailed(const wchar_t* statement, const char* function, const char* file, int line) {
    error(L"Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d", utf8ToWide(SDL_GetError()).c_str(),
          statement, utf8ToWide(function).c_str(), extractFileName(utf8ToWide(file)).c_str(), line);
}

void ErrorManager::fatal(const UString& message, const char* function, const char* file, int line) {
    error(L"Error: %s\n Function: %s()\n File: %s\n Line: %d", message.c_str(), utf8ToWide(function).c_str(),
          extractFileName(utf8ToWide(file)).c_str(), line);
}

void ErrorManager::setFatalHandler(FatalHandler handler) { fatalHandler = handler; }

UString ErrorManager::getGLErrorName(uint32_t code) {
    switch (code) {
        case 0: return L"GL_NO_ERROR";
        case 0x500: return L"GL_INVALID_ENUM";
        case 0x501: return L"GL_INVALID_VALUE";
        case 0x502: return L"GL_INVALID_OPERATION";
        case 0x503: return L"GL_STACK_OVERFLOW";
        case 0x504: return L"GL_STACK_UNDERFLOW";
        case 0x505: return L"GL_OUT_OF_MEMORY";
        default: return L"Unknown error.";
    }
}

UString ErrorManager::getCrashImageName() { return UString(L"crash.") + kProductId + L".jpg"; }
UString ErrorManager::getCrashImagePath() { return getUserFolder() + getCrashImageName(); }
