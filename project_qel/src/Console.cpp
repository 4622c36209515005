// Console: printing, the toggle and line editing, scrolling, drawing with the system font, and
// the commands.
#include "Console.h"

#include <cmath>
#include <cwchar>

#include "Camera.h"
#include "ErrorManager.h"
#include "FontGDI.h"
#include "KeyCodes.h"
#include "Logger.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelInput.h"

// Registers Console with Context as its base and nullptr where Context's own registration passes a
// factory.
QEL_IMPLEMENT_NAMED_CLASS(Console, 0x307201d3, Context::staticClass(), nullptr)

Console::Console() {
    QEL_LOG(L"Starting console...");
    // Context's constructor has already created the camera, so this first call places it for the
    // current viewport.
    Console::onPresentationChange();
}

Console::~Console() = default;

void Console::printLine(const UString& text) {
    // The view follows new lines only when it was showing the newest one. With 3 lines and
    // scrollLine 2 it moves to 3; a reader scrolled back stays put. With no lines, scrollLine -1
    // equals size - 1, so the first line sets it to 0.
    const bool following = scrollLine == static_cast<int32_t>(lines.size()) - 1;
    // Bounded: other machines' connection attempts print here, and the log keeps everything.
    if (lines.size() >= MAX_KEPT_LINES) {
        // Dropping the front shifts every index down by one, so scrollLine is lowered to keep the
        // same line in view.
        lines.erase(lines.begin());
        if (scrollLine > 0) --scrollLine;
    }
    lines.push_back(text);
    if (theEngine->logger) theEngine->logger->log(L"> %s", text.c_str());
    if (following) scrollLine = static_cast<int32_t>(lines.size()) - 1;
}

void Console::onPresentationChange() {
    if (!camera) return;
    const QelGraphics* g = theEngine->graphics;
    const int32_t w = g ? g->viewportWidth : 0, h = g ? g->viewportHeight : 0;
    // One unit of the console's drawing is one window pixel: a 90-degree view from half the width.
    camera->position = Vector(0.0f, 0.0f, -static_cast<float>(w / 2));
    camera->target.x = 0.0f;
    camera->target.y = 0.0f;
    // A zero width (no graphics) keeps the old ratio rather than dividing by zero.
    camera->aspectRatio = w > 0 ? static_cast<float>(h) / static_cast<float>(w) : camera->aspectRatio;
}

void Console::tickContents(double, double) {
    QelInput* input = theEngine->input;
    if (!input) return;
    // Acts only on the frame the grave key goes down while left Shift is held. The return also
    // keeps that frame's typed character out of the input line.
    if (!theEngine->bReleaseMode && input->keys[DIK_LSHIFT] && input->keys[DIK_GRAVE] && !input->previousKeys[DIK_GRAVE]) {
        bOpen = !bOpen;
        return;
    }
    if (bOpen) {
        const int32_t c = input->typedChar;
        // 8 is Backspace, 13 is Enter, and 0 means nothing was typed this frame.
        if (c == 8) {
            if (!inputLine.empty()) inputLine.pop_back();
        } else if (c == 13) {
            // Runs from a copy, and the line is cleared only after the command has run.
            const UString line = inputLine;
            executeCommand(line);
            inputLine.clear();
        } else if (c != 0) {
            inputLine.push_back(static_cast<wchar_t>(c));
        }
    }
    // Scrolling is by held key, so it moves one line per frame. Page Up works only while open, and
    // Page Down works either way, within 0..size-1.
    if (bOpen && input->keys[DIK_PRIOR]) {
        if (scrollLine > 0) --scrollLine;
    } else if (input->keys[DIK_NEXT]) {
        if (scrollLine < static_cast<int32_t>(lines.size()) - 1) ++scrollLine;
    }
}

void Console::renderContents() {
    if (!bOpen) return;
    FontGDI* font = theEngine->systemFont;
    const QelGraphics* g = theEngine->graphics;
    if (!font || !g) return;
    const float w = static_cast<float>(g->viewportWidth), h = static_cast<float>(g->viewportHeight);
    const float L = static_cast<float>(font->fontHeightRaw);
    // Text sits at whole-pixel positions from the left edge. The input line is one line height
    // above the bottom, and y grows upward.
    const float x = std::trunc(-w / 2.0f);
    float y = std::trunc(-h / 2.0f + L);
    // The parity of eighth-seconds flips the underscore every 1/8 s.
    const bool cursor = static_cast<int64_t>(theEngine->getFrameTime() * 8.0) % 2 == 0;
    font->drawTextAt(0xFFFFFFFFu, 0, formatString(cursor ? L"> %s_" : L"> %s", inputLine.c_str()), Vector(x, y, 0.0f));
    // -1 means nothing has been printed yet.
    if (scrollLine < 0) return;
    int32_t drawn = 0;
    // Walks back from scrollLine, so the line being viewed sits just above the input and older
    // lines stack upward. The loop runs while drawn ≤ maxLines, so with 40 it draws at most 41
    // lines.
    for (int32_t i = scrollLine; i >= 0 && drawn <= maxLines; --i, ++drawn) {
        y = std::trunc(y + L);
        // The line goes in as an argument, not as the format, so a '%' in printed text is shown as
        // it is.
        font->drawTextAt(0xFFFFFFFFu, 0, formatString(L"%s", lines[static_cast<size_t>(i)].c_str()), Vector(x, y, 0.0f));
    }
}

void Console::executeCommand(const UString& line) {
    int number = 0;
    double value = 0.0;
    // The first pattern that reads its number wins. "debug 3" sets level 3, while "debug x"
    // matches nothing and falls through to the next patterns.
    if (std::swscanf(line.c_str(), L"debug %d", &number) == 1) {
        theEngine->debugLevel = number;
    } else if (std::swscanf(line.c_str(), L"fps %lf", &value) == 1) {
        // The frame timer refuses intervals that would stop or stall the frames, with its log line.
        theEngine->frameTimer.start(value);
    } else if (std::swscanf(line.c_str(), L"fontcache %d", &number) == 1) {
        if (theEngine->graphics) theEngine->graphics->bEnableFontCache = number != 0;
    } else if (std::swscanf(line.c_str(), L"rel %d", &number) == 1) {
        theEngine->bReleaseMode = number != 0;
    } else if (line == L"crash") {
        ErrorManager::fatal(L"Crash requested.", "executeCommand", "project_qel/src/Console", 139);
    } else if (!line.empty()) {
        // Pressing Enter on an empty line does nothing.
        print(L"Unknown command: %s", line.c_str());
    }
}
