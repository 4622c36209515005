// DebugOverlay: the text lines in system-font lines from the top-left corner of the console's
// view, and the graphs as untextured line strips along its bottom-right corner.
#include "DebugOverlay.h"

#include <algorithm>
#include <cmath>

#include "Camera.h"
#include "Console.h"
#include "FontGDI.h"
#include "KeyCodes.h"
#include "MemoryFile.h"
#include "MemoryImageFile.h"
#include "Qel.h"
#include "QelAudio.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "Touch.h"
#include "VertexBuffer.h"

namespace {
constexpr UColor kText = 0xffffffffu;
constexpr UColor kFrameTimes = 0xff0000ffu;
constexpr UColor kTarget = 0x800000ffu;
constexpr UColor kMemory = 0x8000ff00u;
constexpr UColor kMemoryLast = 0xff00ff00u;
// Multiplies bytes into megabytes.
constexpr double kMegabyte = 1.0 / 1048576.0;

// Truncates, so 0.0169 s shows as 16 ms.
int32_t ms(double seconds) { return static_cast<int32_t>(1000.0 * seconds); }

// The ring's value i frames back.
int32_t back(const int32_t* ring, int32_t i) {
    // C++ '%' keeps the sign of a negative left side. With frameCount 3 and i 5 the index is -2,
    // which wraps to 510.
    int32_t index = (theEngine->frameCount - i) % DebugOverlay::kGraphLength;
    if (index < 0) index += DebugOverlay::kGraphLength;
    return ring[index];
}
}  // namespace

DebugOverlay::DebugOverlay(const Qel& e)
    : statRenderables(e.statRenderables),
      statRenderablesDrawn(e.statRenderablesDrawn),
      statVertices(e.statVertices),
      statCollisions(e.statCollisions),
      statVBufferWrites(e.statVBufferWrites),
      statUpdateVisuals(e.statUpdateVisuals),
      statInvXforms(e.statInvXforms) {}

float DebugOverlay::memoryScale(float bottomY, float topY, double totalMegabytes) {
    float scale = 16.0f;
    while (bottomY + scale * static_cast<float>(totalMegabytes) > topY && scale > 1e-6f) scale *= 0.5f;
    return scale;
}

void DebugOverlay::line(const UString& text) {
    theEngine->systemFont->drawTextAt(kText, 0, text, Vector(left, lineY, 0.0f));
    // Each line moves one font height down from the top edge.
    lineY -= static_cast<float>(theEngine->systemFont->heightPixels);
}

void DebugOverlay::label(UColor color, int32_t flags, const UString& text, float x, float y) {
    theEngine->systemFont->drawTextAt(color, flags, text, Vector(x, y, 0.0f));
}

void DebugOverlay::draw() {
    Qel& e = *theEngine;
    // Level 0 shows nothing. Every drawing goes through the console's camera, so it needs the
    // console as well.
    if (!e.console || !e.systemFont || !e.graphics || e.debugLevel == 0) return;
    Camera* camera = e.console->camera;
    // Setting the console's view first puts text and graphs in its window-pixel units. The visible
    // rectangle at z = 0 gives the four edges.
    camera->render();
    camera->getVisibleRect(0.0f, camera->renderEye.x, camera->renderEye.y, camera->renderEye.z, left, top, right,
                           bottom);
    lineY = top;

    if (e.debugLevel & SHOW_FRAME) {
        // This fps comes from the frame's own work time, not the interval between frames. The
        // lower bound keeps the division finite.
        const double work = timeRendered - timeWorkStart;
        // Reports 0 channels when there is no audio or audio is switched off.
        const int32_t channels = e.audio && !e.audio->bNoAudio ? e.audio->getChannelCount() : 0;
        line(formatString(L"frame: fps=%.1lf(forced=%.1lf), avg=%.1lfms, accuracy=%.1lfms, %d audio channels",
                          1.0 / std::max(0.00001, work), e.fps,
                          e.frameCount > 0 ? 1000.0 * e.totalWorkTime / e.frameCount : 0.0,
                          1000.0 * e.frameTimer.lateness, channels));
    }
    if (e.debugLevel & SHOW_BLOCK) {
        line(formatString(L"global clock: %.3lf , delta %.3lf", e.frameTimer.tickTime, e.getFrameDelta()));
        // Each span is the gap between consecutive timestamps of the frame's steps, truncated to
        // whole milliseconds.
        line(formatString(
            L"tick(%2dms), console(%2dms), render(%2dms), hud(%2dms), present(%2dms), timerwait(%2dms), misc(%2dms)",
            ms(timeTicked - timeWorkStart), ms(timeConsoleTicked - timeTicked), ms(timeRendered - timeConsoleTicked),
            ms(hudDuration), ms(timePresented - timeHudDone), ms(timeWaited - timePresented),
            ms(timeUpdated - timeWaited)));
        line(formatString(L"%d/%d renderables, %d vertices, %d vbuffer writes, %d update visuals, %d invXforms, %d collisions",
                          statRenderablesDrawn, statRenderables, statVertices, statVBufferWrites, statUpdateVisuals,
                          statInvXforms, statCollisions));
        line(formatString(
            L"resident: %dK textures (%d used: %dK), %dK memoryimagefiles, %dK sounds, %dK streams, %dK memoryfiles.",
            residentTextureBytes / 1024, e.statTexturesUsed, e.statTexturePixels / 256, residentImageBytes / 1024,
            residentSoundBytes / 1024, residentStreamBytes / 1024, residentMemoryFileBytes / 1024));
        QelInput* in = e.input;
        if (in) {
            line(formatString(L"inputMode %d. mouse: %.3lf,%.3lf,%.3lf", in->inputMode,
                              static_cast<double>(in->pointerPosition.x), static_cast<double>(in->pointerPosition.y),
                              static_cast<double>(in->pointerPosition.z)));
            for (int32_t n = 0; n < 4; ++n)
                line(formatString(L"button: %s %s %s | %s %s %s", in->isButtonDown(n) ? L"DOWN" : L"",
                                  in->isButtonPressed(n) ? L"PRESSED" : L"", in->isButtonUp(n) ? L"UP" : L"",
                                  in->isMouseButtonDown(n) ? L"MDOWN" : L"",
                                  in->isMouseButtonPressed(n) ? L"MPRESSED" : L"",
                                  in->isMouseButtonUp(n) ? L"MUP" : L""));
            for (int32_t j = 0; j < 4; ++j) {
                UString presses = L"buttonPresses: ";
                for (int32_t b = 0; b < 32; ++b)
                    if (in->keys[256 + 48 * j + 16 + b]) presses += formatString(L"%d ", b);
                const Vector stick = in->getJoystickStick(j), pad = in->getJoystickPad(j);
                line(formatString(L"joystick %d: analogue=(%.3lf,%.3lf) pad=(%.3lf,%.3lf) %s", j,
                                  static_cast<double>(stick.x), static_cast<double>(stick.y),
                                  static_cast<double>(pad.x), static_cast<double>(pad.y), presses.c_str()));
            }
            int32_t k = 0;
            for (BasicLink* link = in->touches.firstChild; link; link = link->next) {
                // Inactive touches are skipped and not numbered, so k counts only the active ones.
                if (!link->isActive()) continue;
                const Touch* t = static_cast<const Touch*>(link);
                line(formatString(L"touch:%d tag:%08x state:%d pos:%.1lf, %.1lf %s usage:%d handled:%x", k++, t->tag,
                                  t->state, static_cast<double>(t->screenPosition.x),
                                  static_cast<double>(t->screenPosition.y), t->dragged ? L"DRAG" : L"", t->usage,
                                  static_cast<uint32_t>(reinterpret_cast<uintptr_t>(t->handler))));
            }
        }
    }
    if (e.debugLevel & SHOW_GRAPHS) drawGraphs();
}

void DebugOverlay::drawGraphs() {
    Qel& e = *theEngine;
    QelGraphics* g = e.graphics;

    VertexBuffer times(kGraphLength);
    // The newest frame sits at the right edge, and each older frame is one unit further left. The
    // height is the frame time in ms above the bottom edge.
    for (int32_t i = 0; i < kGraphLength; ++i)
        times.vertices[i].set(right - static_cast<float>(i), bottom + static_cast<float>(back(e.frameTimeHistory, i)),
                              0.0f, 0.0f, 0.0f, kFrameTimes);
    times.countWrite();
    // Each buffer is drawn after a world-transform reset.
    g->resetWorldTransform();
    times.draw(nullptr, VertexBuffer::PRIM_LINE_STRIP, 0, -1);
    // Labels the newest frame time at the right end of the curve.
    label(kFrameTimes, 0x28, formatString(L"%.0lfms", static_cast<double>(back(e.frameTimeHistory, 0))), right,
          bottom + static_cast<float>(back(e.frameTimeHistory, 0)));

    VertexBuffer target(2);
    // The target line marks the timer's interval in ms: an interval of 1/60 s puts it 16.67 units
    // above the bottom.
    const float targetY = bottom + static_cast<float>(1000.0 * e.frameTimer.tickInterval);
    target.vertices[0].set(right - kGraphLength, targetY, 0.0f, 0.0f, 0.0f, kTarget);
    target.vertices[1].set(right, targetY, 0.0f, 0.0f, 0.0f, kTarget);
    target.countWrite();
    g->resetWorldTransform();
    target.draw(nullptr, VertexBuffer::PRIM_LINES, 0, -1);

    const int32_t* rings[4] = {e.textureBytesHistory, e.imageBytesHistory, e.streamBytesHistory, e.soundBytesHistory};
    const wchar_t* names[4] = {L"tex", L"image", L"stream", L"sfx"};
    double total = 0.0;
    // The scale is chosen from the newest total, so the top of the stack as it stands now fits
    // below the top edge.
    for (const int32_t* ring : rings) total += back(ring, 0) * kMegabyte;
    // The sum of the four does not change between the series, so neither does the scale.
    const float scale = memoryScale(bottom, top, total);
    float labelY = bottom;
    for (int32_t s = 0; s < 4; ++s) {
        const UColor colour = s == 3 ? kMemoryLast : kMemory;
        VertexBuffer series(kGraphLength);
        for (int32_t i = 0; i < kGraphLength; ++i) {
            double sum = 0.0;
            // Series s sums rings 0..s, so each line is the top of the stack up to that ring. The
            // fourth line is the total.
            for (int32_t r = 0; r <= s; ++r) sum += back(rings[r], i) * kMegabyte;
            series.vertices[i].set(right - static_cast<float>(i), bottom + scale * static_cast<float>(sum), 0.0f, 0.0f,
                                   0.0f, colour);
        }
        series.countWrite();
        g->resetWorldTransform();
        series.draw(nullptr, VertexBuffer::PRIM_LINE_STRIP, 0, -1);
        // Each label sits at its series' newest point. After the loop labelY is the top of the
        // stack, where the total label goes.
        labelY = series.vertices[0].y;
        label(colour, 9, formatString(L"%s %.1lf", names[s], back(rings[s], 0) * kMegabyte), right, labelY);
    }
    label(kMemoryLast, 0x28, formatString(L"%.1lfMB", total), right, labelY);
}
