// Qel: builds the engine services in their order, reads both configuration files, and tears the
// services down in the reverse order, saving the user configuration on the way.
#include "Qel.h"

#include <SDL.h>

#include <algorithm>

#include "Console.h"
#include "Context.h"
#include "DebugOverlay.h"
#include "ErrorManager.h"
#include "EventManager.h"
#include "FileManager.h"
#include "Folders.h"
#include "FontGDI.h"
#include "KeyCodes.h"
#include "Language.h"
#include "Logger.h"
#include "MemoryIniFile.h"
#include "QelAudio.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "QelNetwork.h"
#include "ResourceManager.h"
#include "SafeFileWriter.h"
#include "TimeKeeper.h"
#include "TimeValue.h"

QEL_IMPLEMENT_NAMED_CLASS(Qel, 0x00016602, nullptr, nullptr)

Qel* theEngine = nullptr;
// Seeded in startLog from the clock; nextRandom advances it.
uint32_t randomSeed = 0;
bool restartRequested = false;

// Set by frame from the time keeper's clock, and 0 when there is none.
double timeUpdated = 0.0, timeWorkStart = 0.0, timeTicked = 0.0, timeConsoleTicked = 0.0, timeRendered = 0.0,
       timeHudDone = 0.0, timePresented = 0.0, timeWaited = 0.0, hudDuration = 0.0;
// frame raises QEL_ERROR on an OpenGL error once this count has reached 10, so the eleventh error
// frame inside one thousand-frame window is fatal.
int32_t glErrorFrames = 0;
int32_t residentTextureBytes = 0;
int32_t residentImageBytes = 0;

// Example: from seed 0 the seed becomes 2531011, and 2531011 >> 16 returns 38; results always lie
// in 0..65535.
uint32_t nextRandom() {
    randomSeed = randomSeed * 214013u + 2531011u;
    return randomSeed >> 16;
}

namespace {
// The user configuration section that holds the engine's own keys.
const wchar_t* const kEngineSection = L"Qel";

// SDL falls back to drivers that draw into memory when no display can be opened (none is set, or
// the server refused the connection). The game would then run with no window to see or close, so
// such a driver is taken only when asked for by name, as the unit tests and the fuzzers do.
bool isUnaskedWindowlessDriver(const char* driver) {
    // Only "offscreen" and "dummy" qualify, in any letter case; a null driver never does.
    if (!driver || (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0)) return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // The hint must name this same driver: a hint naming some other driver still counts as
    // unasked.
    return !asked || SDL_strcasecmp(asked, driver) != 0;
}

}  // namespace

// Sets theEngine and mainThread before the logger and every later service is built, so each of
// them can already reach the engine.
void Qel::startLog() {
    theEngine = this;
    mainThread = std::this_thread::get_id();
    // Seeded from the clock so that every run varies; the whole seconds of the tick counter
    // alone are nearly always 0 this early.
    randomSeed = static_cast<uint32_t>(SDL_GetPerformanceCounter() ^ static_cast<uint64_t>(time(nullptr)));
    logger = new Logger();
}

Qel::Qel() {
    startLog();
    logger->log(L"QEL engine starting.");
    logger->log(L"Version: QelUXX build %s %s", utf8ToWide(__TIME__).c_str(), utf8ToWide(__DATE__).c_str());
    SDL_version linked;
    SDL_GetVersion(&linked);
    logger->log(L"Using SDL linked version: %d.%d.%d", linked.major, linked.minor, linked.patch);
    logger->log(L"Using SDL compiled version: %d.%d.%d", SDL_MAJOR_VERSION, SDL_MINOR_VERSION, SDL_PATCHLEVEL);
    logger->log(L"SDL_GetBasePath: %s", getBasePath().c_str());
    if (char* pref = SDL_GetPrefPath("org", "app")) {
        logger->log(L"SDL_GetPrefPath: %s", utf8ToWide(pref).c_str());
        SDL_free(pref);
    }
    logger->log(L"Starting SDL...");
    // bStartedSDL is set only once SDL_Init has succeeded, and the destructor calls SDL_Quit only
    // then.
    QEL_SDL_ASSERT(SDL_Init(SDL_INIT_VIDEO) == 0);
    bStartedSDL = true;
    logger->log(L"Ok.");
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    logger->log(L"Video driver: %s", utf8ToWide(videoDriver ? videoDriver : "").c_str());
    // A driver that shows no window is fatal here unless the video driver hint named it.
    if (isUnaskedWindowlessDriver(videoDriver))
        QEL_ERROR(formatString(L"No display could be opened (SDL fell back to its '%s' video driver, which shows no window).",
                               utf8ToWide(videoDriver).c_str()));

    errorManager = new ErrorManager();
    timeKeeper = new TimeKeeper();
    fileManager = new FileManager();
    // bForceDisk stays on while both configuration files are read; readStaticConfiguration
    // restores it and readUserConfiguration turns it off.
    fileManager->bForceDisk = true;
    readStaticConfiguration(getDataFolder() + kProductId + L".cfg.static");
    // Leftover temporaries are removed before the user configuration is opened.
    removeUnfinishedSaves();
    readUserConfiguration();
    resourceManager = new ResourceManager();
    eventManager = new EventManager();
    input = new QelInput();
    graphics = new QelGraphics();
    // Runs only once graphics exists; the input object itself was built before graphics.
    input->initAfterGraphics();
    audio = new QelAudio();
    systemFont = new FontGDI();
    console = new Console();
    network = new QelNetwork();
    language = new Language();
    frameTimer.start(0.001);
    QEL_LOG(L"Started.");
}

// input, graphics, audio, font, console, network, language and event manager stay null here, and
// frame, handleEvent, saveConfiguration and the destructor all check for that.
Qel::Qel(QelBare) {
    startLog();
    hq2x = 1;   // normal art: there is no static configuration to say otherwise
    errorManager = new ErrorManager();
    timeKeeper = new TimeKeeper();
    fileManager = new FileManager();
    fileManager->bForceDisk = true;
    removeUnfinishedSaves();
    readUserConfiguration();
    resourceManager = new ResourceManager();
    frameTimer.start(0.001);
    QEL_LOG(L"Started.");
}

void Qel::readStaticConfiguration(const UString& path) {
    // The file is verified before it is parsed.
    fileManager->verifyFile(path);
    MemoryIniFile staticConfig(path);
    readStaticKeys(staticConfig);

    // bForceDisk is off only around this log call, so it is on again when readUserConfiguration
    // opens its file.
    fileManager->bForceDisk = false;
    // The factor in use: a value out of range has been logged above with the 1 taken for it.
    logger->log(L"HQ2X: %d", hq2x);
    fileManager->bForceDisk = true;
}

void Qel::readStaticKeys(MemoryIniFile& staticConfig) {
    // -1, the default, lies below every language index; any value is clamped into
    // -1..NUMLANGUAGES-1.
    singleLanguage = staticConfig.getInt(L"Language", L"singleLanguage", -1, -1, NUMLANGUAGES - 1);
    bHoliday = staticConfig.getBool(L"Edition", L"bHoliday");
    ditherDepth = staticConfig.getInt(L"Graphics", L"ditherDepth", 0, 0, 32);
    // Any other factor would divide image sizes by zero or scale them wrongly later.
    hq2x = staticConfig.getInt(L"Graphics", L"hq2x", 1, 1, 2);
    // Read with no default or range check.
    languageMask = staticConfig.getString(L"Language", L"languageMask");
}

void Qel::removeUnfinishedSaves() {
    // Only the temporaries of the game's own files: every file it saves there is named after the
    // product (the settings, profiles, saved games, engine settings and crash files).
    const std::string product = wideToUtf8(kProductId);
    // Both the product id and "crash." plus the product id are given as prefixes; every removed
    // name is logged.
    for (const std::string& name : SafeFileWriter::removeLeftovers(getUserFolder(), {product, "crash." + product}))
        QEL_LOG(L"Removed %s, left behind by a save that did not finish.", utf8ToWide(name).c_str());
}

void Qel::readUserConfiguration() {
    // Owned by the engine and deleted in the destructor, after the services that read their
    // settings from it.
    userConfig = new MemoryIniFile(getUserFolder() + kProductId + L".cfg");
    fileManager->bForceDisk = false;

    userConfig->getOrAddString(kEngineSection, L"warning", L"Do NOT modify this file unless you are explicitly instructed to do so!");
    debugLevel = userConfig->getOrAddInt(kEngineSection, L"debugLevel", 0, 0, 0xFFFF);
    // Debug mode needs debugCode to equal DEBUG_CODE (60413); the default 1 gives release mode,
    // which forces debugLevel to 0 whatever the file says.
    bReleaseMode = userConfig->getOrAddInt(kEngineSection, L"debugCode", 1, 0, 999999) != DEBUG_CODE;
    if (bReleaseMode) debugLevel = 0;
    // A context's clock steps at most this far a frame: 0 or less would stop every clock, and
    // below the slowest frame rate's period the game would run slowed down.
    maxFrameDuration = userConfig->getOrAddDouble(kEngineSection, L"maxFrameDuration", 0.5, 0.05, 1.0);
    // Clamped into -2..NUMLANGUAGES-1, with -2 as the default; saveConfiguration writes it back.
    defaultLanguage = userConfig->getOrAddInt(kEngineSection, L"defaultLanguage", -2, -2, NUMLANGUAGES - 1);
    bTickWhilePaused = userConfig->getOrAddBool(kEngineSection, L"bTickWhilePaused", false);
    bEnableDelayedLoad = userConfig->getOrAddBool(kEngineSection, L"bEnableDelayedLoad", true);
}

void Qel::saveConfiguration() {
    // Graphics and audio write their sections first, so the single save at the end holds them;
    // defaultLanguage is the only engine key written back.
    if (!userConfig) return;
    if (graphics) graphics->saveSettings();
    if (audio) audio->saveSettings();
    userConfig->setInt(kEngineSection, L"defaultLanguage", defaultLanguage);
    userConfig->save();
}

Qel::~Qel() {
    QEL_LOG(L"Initiating shutdown...");
    // Set first, so any changeQELmode reached during teardown is ignored.
    bShuttingDown = true;
    if (frameCount > 0)
        QEL_LOG(L"Rendered %d frames, avg=%.1lfms.", frameCount,
                static_cast<double>(static_cast<float>(totalWorkTime * 1000.0 / frameCount)));
    // Saved while graphics and audio still exist to write their settings.
    saveConfiguration();

    QEL_LOG(L"1...");
    // Services go in the exact reverse of construction, and each pointer is nulled right after, so
    // later teardown sees a deleted service as absent.
    delete language;
    language = nullptr;
    QEL_LOG(L"2...");
    delete network;
    network = nullptr;
    QEL_LOG(L"3...");
    // The console and the font are released with destroy rather than delete.
    if (console) console->destroy();
    console = nullptr;
    QEL_LOG(L"4...");
    if (systemFont) systemFont->destroy();
    systemFont = nullptr;
    QEL_LOG(L"5...");
    delete audio;
    audio = nullptr;
    QEL_LOG(L"6...");
    delete graphics;
    graphics = nullptr;
    QEL_LOG(L"7...");
    delete input;
    input = nullptr;
    QEL_LOG(L"8...");
    delete eventManager;
    eventManager = nullptr;
    QEL_LOG(L"9...");
    delete resourceManager;
    resourceManager = nullptr;
    QEL_LOG(L"10...");
    delete userConfig;
    userConfig = nullptr;
    QEL_LOG(L"11...");
    delete fileManager;
    fileManager = nullptr;
    QEL_LOG(L"12...");
    delete timeKeeper;
    timeKeeper = nullptr;
    QEL_LOG(L"13...");
    delete errorManager;
    errorManager = nullptr;
    QEL_LOG(L"14...");
    // The bare engine never started SDL, so it never quits it.
    if (bStartedSDL) SDL_Quit();

    QEL_LOG(L"Done. Clean exit.");
    // The logger goes last, after the final message; theEngine is cleared only if it still points
    // at this engine.
    delete logger;
    logger = nullptr;
    frameTimer.stop();
    if (theEngine == this) theEngine = nullptr;
}

void Qel::handleEvent(const SDL_Event& event) {
    if (input) input->handleEvent(event);
}

double Qel::getFrameTime() const { return frameTimer.tickTime; }

double Qel::getFrameDelta() const {
    double delta = frameTimer.tickTime - frameTimer.previousTickTime;
    // In debug mode only, holding F11 makes the delta five times longer and F10 makes it a tenth;
    // F11 wins when both are held. Example: 0.016 becomes 0.08, or 0.0016.
    if (!bReleaseMode && input) {
        if (input->keys[DIK_F11]) delta *= 5.0;
        else if (input->keys[DIK_F10]) delta /= 10.0;
    }
    return delta;
}

void Qel::changeQELmode(int32_t target) {
    QEL_LOG(L"Change request from %d to %d (t=%.3lf).", qelMode, target, timeKeeper ? timeKeeper->getTime() : 0.0);
    if (bShuttingDown) {
        QEL_LOG(L"Shutdown in progress -- ignoring.");
        return;
    }
    // Steps one mode at a time: from MODE_OK (3) to MODE_LOST (1) it passes 3 to 2, then 2 to 1.
    // Each step goes to audio, graphics, input and then every live object.
    while (qelMode != target) {
        const int32_t oldMode = qelMode;
        qelMode = oldMode < target ? oldMode + 1 : oldMode - 1;
        QEL_LOG(L"Changing mode from %d to %d.", oldMode, qelMode);
        if (audio) audio->onQELmodeChange(oldMode, qelMode);
        if (graphics) graphics->onQELmodeChange(oldMode, qelMode);
        if (input) input->onQELmodeChange(oldMode, qelMode);
        QEL_LOG(L"Notifying %d objects.", static_cast<int32_t>(objectList.getCount()));
        notifyObjects([&](QelBase* object) { object->onQELmodeChange(oldMode, qelMode); });
    }
    QEL_LOG(L"Mode change complete.");
}

bool Qel::checkMode() {
    // With focus, MODE_OK goes on; without it, the engine drops to MODE_INACTIVE and the frame
    // ends.
    if (qelMode == MODE_OK) {
        if (!bHasFocus) {
            changeQELmode(MODE_INACTIVE);
            return false;
        }
        return true;
    }
    if (qelMode == MODE_INACTIVE) {
        if (bHasFocus) {
            changeQELmode(MODE_OK);
            return false;
        }
        // A full-screen window that lost the focus goes on to MODE_LOST.
        if (graphics && graphics->bFullScreen) {
            changeQELmode(MODE_LOST);
            return false;
        }
        // Otherwise the inactive frame goes on; it only ticks if bTickWhilePaused, else it first
        // sleeps half a second.
        if (!bTickWhilePaused) sleepMilliseconds(500);
        return true;
    }
    // MODE_LOST: wait for the focus, then build window and context again.
    if (!bHasFocus) {
        sleepMilliseconds(100);
        return false;
    }
    // The presentation is rebuilt before stepping up; the next frame, with focus still held,
    // returns to MODE_OK.
    if (graphics) graphics->restorePresentation(true);
    changeQELmode(MODE_INACTIVE);
    return false;
}

UString Qel::getScreenshotName() const {
    TimeValue now;
    getCurrentTime(now);
    // Example: user folder, product id, a space, the date and time, a space, the game clock with
    // three decimals, then ".jpg".
    return formatString(L"%s%s %s %.3lf.%s", getUserFolder().c_str(), kProductId, formatDateTime(now).c_str(),
                        timeKeeper ? timeKeeper->getTime() : 0.0, L"jpg");
}

void Qel::takeScreenshot() {
    // The picture is written by the graphics device, by the extension of the name.
    if (graphics) graphics->saveScreenshot(getScreenshotName());
}

void Qel::frame(Context* context) {
    if (!checkMode()) return;
    // An inactive window still renders and presents, but only ticks, counts frames and records
    // timings when bTickWhilePaused is set.
    const bool ticking = qelMode == MODE_OK || (bTickWhilePaused && qelMode == MODE_INACTIVE);
    auto now = [this]() { return timeKeeper ? timeKeeper->getTime() : 0.0; };

    // Cleared before anything in this frame can count.
    statRenderables = statRenderablesDrawn = statVertices = statTexturesUsed = statTexturePixels = 0;
    statCollisions = statVBufferWrites = statUpdateVisuals = statInvXforms = 0;

    if (ticking) {
        ++frameCount;
        if (input) input->update();
        if (audio) audio->update();
        timeUpdated = now();
        timeWorkStart = now();
        // On the first frame the previous mark is the work start, so the first delta is small
        // rather than the whole clock.
        if (lastFrameTime == 0.0) lastFrameTime = timeWorkStart;
        // The context ticks before its queued events are dispatched.
        if (context) {
            context->tickFrame();
            if (eventManager) eventManager->dispatch(context);
            timeTicked = now();
        }
        if (console) console->tickFrame();
        timeConsoleTicked = now();
    }

    if (graphics) graphics->setInitialFrameRenderState();
    if (context) context->renderFrame();

    if (ticking) {
        timeRendered = now();
        const double delta = timeRendered - lastFrameTime;
        const double work = timeRendered - timeWorkStart;
        lastFrameTime = timeRendered;
        totalWorkTime += work;
        // Clamped to at least 10 microseconds, so fps tops out at 100000; a 0.02 s delta gives 50.
        fps = 1.0 / std::max(0.00001, delta);
        // frameCount 513 writes slot 1, overwriting the entry from frame 1.
        const int slot = frameCount % HISTORY_SIZE;
        // Work time in whole milliseconds, truncated: 0.0166 s stores 16.
        frameTimeHistory[slot] = static_cast<int32_t>(std::max(0.00001, work) * 1000.0);
        textureBytesHistory[slot] = residentTextureBytes;
        imageBytesHistory[slot] = residentImageBytes;
        soundBytesHistory[slot] = residentSoundBytes;
        streamBytesHistory[slot] = residentStreamBytes;
        // Fires only on the frame F9 goes down, not while it is held.
        if (input && input->keys[DIK_F9] && !input->previousKeys[DIK_F9]) takeScreenshot();
        DebugOverlay overlay(*this);   // the counters as they stand before the console draws
        if (console) console->renderFrame();
        if (debugLevel != 0) overlay.draw();
    }

    timeHudDone = now();
    // On a frame that does not tick, timeRendered is still the mark from the last ticking frame.
    hudDuration = timeHudDone - timeRendered;
    if (graphics) graphics->present();

    if (ticking) {
        timePresented = now();
        // Only ticking frames wait for the frame timer.
        frameTimer.waitForTick();
        timeWaited = now();
    }
    if (input) input->advanceTypedChar();
    // frameCount advances only on ticking frames, so while paused on a multiple of 1000 this reset
    // repeats every frame.
    if (frameCount % 1000 == 0) glErrorFrames = 0;

    if (graphics && graphics->frameGLError != 0) {
        QEL_LOG(L"WARNING: Frame %d OpenGL error is %s!", frameCount,
                ErrorManager::getGLErrorName(static_cast<uint32_t>(graphics->frameGLError)).c_str());
        if (glErrorFrames >= 10) QEL_ERROR(L"Excessive OpenGL errors.");
        ++glErrorFrames;
        // Dropping to MODE_LOST releases textures, so the logged figure is the resident byte count
        // before and after, divided by 1024.
        const int32_t textureBytes = residentTextureBytes;
        changeQELmode(MODE_LOST);
        QEL_LOG(L"Purged %dK textures.", (textureBytes - residentTextureBytes) / 1024);
    }
    // The error is cleared every frame, so each frame reports only its own.
    if (graphics) graphics->frameGLError = 0;

    // A requested restart waits until the engine is in MODE_OK and stays requested until then.
    if (bRestartPresentation && qelMode == MODE_OK) {
        changeQELmode(MODE_LOST);
        bRestartPresentation = false;
    }
}
