// CutscenePlayer: the command line, the stacks in turn, the pictures and the end.
#include "CutscenePlayer.h"

#include <algorithm>
#include <chrono>
#include <cwchar>

#include "ContextCutscene.h"
#include "CutsceneChapters.h"
#include "Folders.h"
#include "Logger.h"
#include "OverlayStack.h"
#include "Qel.h"
#include "QelGraphics.h"

namespace {
// The value of "-name=" on the command line, or empty.
UString argumentValue(const wchar_t* name) {
    // The first argument that begins with the name wins. "-name=" with nothing after it gives
    // empty, the same as an absent argument.
    const UString start = name;
    for (const UString& a : commandLineArguments)
        if (a.compare(0, start.size(), start) == 0) return a.substr(start.size());
    return UString();
}

// Only one or two plain digits pass, so "+3", " 3" and "100" are refused before wcstol. The value
// is then accepted only when the overlay stack knows that type.
bool parseType(const UString& text, int32_t& value) {
    if (text.empty() || text.size() > 2 || text.find_first_not_of(L"0123456789") != UString::npos) return false;
    value = static_cast<int32_t>(std::wcstol(text.c_str(), nullptr, 10));
    return OverlayStack::isKnownType(value);
}
}  // namespace

// Outputs are zeroed first, so every false return leaves 0 and 0.
bool CutscenePlayer::requested(int32_t& first, int32_t& last) {
    first = last = 0;
    if (!theEngine || theEngine->bReleaseMode) return false;
    const UString value = argumentValue(L"-playCutscenes=");
    if (value.empty()) return false;
    const size_t dash = value.find(L'-');
    // Without a dash the one number sets both ends, so "7" plays stack 7 alone. "3-5" gives 3 and
    // 5. "3-", "-5" and "5-3" are refused, the last because last < first.
    const bool ok = dash == UString::npos ? parseType(value, first) && parseType(value, last)
                                          : parseType(value.substr(0, dash), first) && parseType(value.substr(dash + 1), last);
    if (!ok || last < first) {
        QEL_LOG(L"Cutscene player: ignored \"-playCutscenes=%s\" (stacks 1 to 13, N or A-B)", value.c_str());
        first = last = 0;
        return false;
    }
    return true;
}

double CutscenePlayer::requestedStep() {
    if (!theEngine || theEngine->bReleaseMode) return 0.0;
    const UString ms = argumentValue(L"-cutsceneStep=");
    // At most four digits, so the step is capped at 9999 ms. For example "50" gives 0.05 s and "0"
    // gives 0, which the constructor treats as absent.
    if (ms.empty() || ms.size() > 4 || ms.find_first_not_of(L"0123456789") != UString::npos) return 0.0;
    return static_cast<double>(std::wcstol(ms.c_str(), nullptr, 10)) / 1000.0;
}

CutscenePlayer::CutscenePlayer(int32_t first, int32_t last) : nextType(first), lastType(last) {
    bDeleteOnClose = 1;
    bCloseOnEscape = 0;
    bKeyboardNavigation = 0;
    // The default of 0.05 s stays unless a positive step was asked for.
    if (const double asked = requestedStep(); asked > 0.0) step = asked;
    // An empty folder turns pictures off, because takeShot returns at once.
    shotFolder = argumentValue(L"-cutsceneShots=");
    QEL_LOG(L"Cutscene player: stacks %d to %d, a frame step of %.3f s", first, last, step);
}

CutscenePlayer::~CutscenePlayer() { delete stack; }

// Deleting the previous stack first means only one stack is ever alive. Leaving stack null once
// nextType passes lastType is the signal tickContents uses to end the run.
void CutscenePlayer::startNext() {
    delete stack;
    stack = nullptr;
    if (nextType > lastType) return;
    stack = new OverlayStack();
    stack->stackType = nextType;
    CutsceneChapters::build(nextType, *stack->cutscenes);
    // Every child of the stack's cutscene list is cast to ContextCutscene and given the fixed
    // step, so each scene advances by the same time per frame whatever the real frame time.
    for (BasicLink* l = stack->cutscenes->firstChild; l; l = l->next) static_cast<ContextCutscene*>(l)->fixedStep = step;
    QEL_LOG(L"Overlay stack %d opens: %d cutscenes", nextType, stack->cutsceneCount());
    sceneIndex = 0;
    taken.clear();
    ++nextType;
}

// Only one name is pending at a time: a second call before renderContents replaces the first.
void CutscenePlayer::takeShot(const UString& what, double at) {
    if (shotFolder.empty() || !theEngine->graphics) return;
    // The frame on screen is the one drawn last: name it now, grab it after this frame's drawing.
    pendingShot = true;
    // Stack 3, scene 2, "intro" at 12.5 s gives DIR/stack03-scene2-intro-012.50.jpg, because
    // %06.2f pads the seconds to six characters.
    pendingName = formatString(L"%s/stack%02d-scene%d-%s-%06.2f.jpg", shotFolder.c_str(), stack ? stack->stackType : 0,
                               sceneIndex, what.c_str(), at);
}

void CutscenePlayer::tickContents(double total, double dt) {
    // A null stack here means either the very first frame or the last stack just closed, and
    // startNext tells the two apart.
    MenuScreen::tickContents(total, dt);
    if (!stack) startNext();
    if (!stack) {
        QEL_LOG(L"Cutscene player: every stack played (%d pictures)", shots);
        bDone = 1;
        return;
    }
    ContextCutscene* before = stack->firstCutscene();
    // The end picture is named before the stack's tick, which is what deletes the finished scene.
    if (before && before->bDone) takeShot(UString(before->sceneName) + L"-end", before->totalTime);
    if (before) ++sceneFrames;
    // The stack deletes a finished scene in its tick: keep its name (a literal) for the log.
    const wchar_t* beforeName = before ? before->sceneName : L"";
    // Only the stack's own update is timed, not the menu's base tick above.
    const auto started = std::chrono::steady_clock::now();
    stack->tickContents(total, dt);
    sceneSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ContextCutscene* current = stack->firstCutscene();
    // A different first cutscene means a scene ended or the stack just opened. The previous
    // scene's counts are logged and reset, and the scene number used in picture names advances.
    if (current != before) {
        if (before && sceneFrames > 0)
            QEL_LOG(L"Cutscene player: %s took %d frames, %.3f ms a frame to update and draw, %.3f ms at most",
                    beforeName, sceneFrames, 1000.0 * sceneSeconds / static_cast<double>(sceneFrames),
                    1000.0 * sceneWorst);
        sceneFrames = 0;
        sceneSeconds = 0.0;
        sceneWorst = 0.0;
        ++sceneIndex;
        taken.clear();
    }
    if (current) {
        // Moments come in the order the script made them, not in time order (a long camera move's
        // middle is noted before the lines that fall inside it).
        taken.resize(current->keyMoments.size(), false);
        for (size_t i = 0; i < taken.size(); ++i) {
            // A moment counts once the scene's time reaches it. Several can pass in one frame, but
            // only the last name stays pending.
            if (taken[i] || current->keyMoments[i] > current->totalTime) continue;
            taken[i] = true;
            takeShot(current->sceneName, current->totalTime);
        }
    }
    // startNext opens the following stack at once, or clears stack so the next tick ends the
    // player.
    if (stack->bDone) {
        QEL_LOG(L"Overlay stack %d closes", stack->stackType);
        startNext();
    }
}

void CutscenePlayer::renderContents() {
    MenuScreen::renderContents();
    const auto started = std::chrono::steady_clock::now();
    if (stack) stack->renderContents();
    // The drawing is issued here; the driver may finish it at the buffer swap, outside this count.
    const double drawn = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Drawing time joins the update time for the average, but only drawing feeds the worst value.
    sceneSeconds += drawn;
    sceneWorst = std::max(sceneWorst, drawn);
    // The picture is grabbed after this frame's drawing so it shows the frame the moment was noted
    // in.
    if (pendingShot && theEngine->graphics) {
        theEngine->graphics->saveScreenshot(pendingName);
        ++shots;
    }
    // The request is cleared even when no graphics could save it, so it never carries over to a
    // later frame.
    pendingShot = false;
}
