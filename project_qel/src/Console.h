// Console: the developer console. Collects printed lines (each also logged) and, outside release
// mode, opens over the game on left Shift + grave to take one-line commands that change debug
// settings or force a crash report. A screen-level context drawn in window pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "Context.h"
#include "TextUtils.h"

class Console : public Context {
    QEL_DECLARE_CLASS()
public:
    Console();
    ~Console() override;

    template <typename... Args>
    void print(const UString& format, Args... args) {
        printLine(formatString(format, args...));
    }
    void printLine(const UString& text);
    // Lines kept for scrolling back; older ones drop out (they stay in the log).
    static constexpr size_t MAX_KEPT_LINES = 1000;

    virtual void executeCommand(const UString& line);
    void tickContents(double total, double dt) override;
    void renderContents() override;
    void onPresentationChange() override;

    std::vector<UString> lines;
    int32_t scrollLine = -1;
    UString inputLine;
    bool bOpen = false;
    int32_t maxLines = 40;
};
