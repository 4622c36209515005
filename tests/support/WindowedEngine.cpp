// The windowed engine of the display tests: windowed 800 x 480, nearest filtering.
#include "WindowedEngine.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "MemoryIniFile.h"
#include "Qel.h"

namespace qeltest {

// Only the variable's presence is tested; its value is never read.
bool haveDisplay() { return std::getenv("QEL_TEST_DISPLAY") != nullptr; }

WindowedEngine::WindowedEngine(bool startVideo) : engine(std::make_unique<BareEngine>()) {
    const wchar_t* keys[][2] = {{L"bFullScreen", L"No"}, {L"videoModeWidth", L"800"}, {L"videoModeHeight", L"480"},
                                {L"bBilinearFilter", L"No"}};
    // The four settings go into the user configuration before open() creates QelGraphics, so a
    // test built with startVideo false can still change them in between.
    for (auto& k : keys) theEngine->userConfig->setString(L"QelGraphics", k[0], k[1]);
    if (startVideo) open();
}

WindowedEngine::~WindowedEngine() {
    // The graphics go first, while theEngine still exists to reach them; shutDown() then deletes
    // theEngine, and SDL is shut down last.
    delete theEngine->graphics;
    theEngine->graphics = nullptr;
    engine->shutDown();
    SDL_Quit();
}

QelGraphics* WindowedEngine::open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) ADD_FAILURE() << SDL_GetError();
    theEngine->graphics = new QelGraphics();
    return theEngine->graphics;
}

QelGraphics* WindowedEngine::g() const { return theEngine->graphics; }

uint32_t pixelAt(const GrabbedFrame& frame, int x, int yFromTop) {
    uint32_t p;
    // Four bytes a pixel in rows of frame.width: (3, 2) in an 800-wide frame starts at byte (2 *
    // 800 + 3) * 4 = 6412.
    std::memcpy(&p, frame.pixels.data() + (static_cast<size_t>(yFromTop) * frame.width + x) * 4, 4);
    return p | 0xff000000u;   // the window may have no alpha channel
}

std::unique_ptr<GrabbedFrame> drawAndGrab(QelGraphics* g, const std::function<void()>& draw) {
    g->setInitialFrameRenderState();
    draw();
    bool ok = false;
    auto frame = g->grabFrameBuffer(&ok);
    // Checked with EXPECT so that the frame is returned to the caller even when the read fails.
    EXPECT_TRUE(ok);
    return frame;
}

}  // namespace qeltest
