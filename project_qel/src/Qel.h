// Qel: the engine object, one per run (theEngine). Builds every engine service in a fixed order,
// owns them, keeps the configuration values, the list of all live objects, the frame timer, the
// frame statistics and the engine mode, and tears everything down in the reverse order.
#pragma once

#include <cstdint>
#include <thread>

#include "OwnerLink.h"
#include "FrameTimer.h"
#include "RuntimeClass.h"
#include "TextUtils.h"

class Logger;
class MemoryIniFile;
class ErrorManager;
class QelInput;
class QelGraphics;
class QelAudio;
class QelNetwork;
class FileManager;
class ResourceManager;
class TimeKeeper;
class Console;
class FontGDI;
class EventManager;
class Language;
class Context;
union SDL_Event;

// Engine modes; they change one step at a time.
enum QelMode : int32_t { MODE_LOST = 1, MODE_INACTIVE = 2, MODE_OK = 3 };

// The state of the engine's linear congruential generator (seeded by the engine object).
extern uint32_t randomSeed;
// seed = seed * 214013 + 2531011; returns the upper 16 bits of the new seed.
uint32_t nextRandom();

class Qel;
extern Qel* theEngine;

// Set together with defaultLanguage = -1 by the language option; the main loop then deletes and
// rebuilds engine and application object after the current frame.
extern bool restartRequested;

// Timing marks of the last frames, in game-clock seconds; the debug overlay prints them.
extern double timeUpdated, timeWorkStart, timeTicked, timeConsoleTicked, timeRendered, timeHudDone,
    timePresented, timeWaited, hudDuration;
// Bytes held by textures in OpenGL and by decoded images; the textures and images raise and lower
// them, the frame keeps their history.
extern int32_t residentTextureBytes;
extern int32_t residentImageBytes;
// Frames with an OpenGL error since frameCount last passed a multiple of 1000; survives restarts.
extern int32_t glErrorFrames;

// Tag for the engine without SDL video and without the data folder's static configuration:
// logger, error manager, time keeper, file manager, user configuration and resource manager only.
// Tests and tools build this one.
struct QelBare {};

class Qel {
    QEL_DECLARE_ROOT_CLASS()
public:
    static constexpr int32_t DEBUG_CODE = 60413;
    static constexpr int HISTORY_SIZE = 512;

    Qel();                        // the game's engine
    explicit Qel(QelBare);        // the bare engine
    virtual ~Qel();
    Qel(const Qel&) = delete;
    Qel& operator=(const Qel&) = delete;

    // Writes the engine's own settings and saves the user configuration.
    void saveConfiguration();

    // Calls notify on every live object in the order of construction: the engine-wide
    // notifications. Objects may come and go during the walk.
    template <class Notify>
    void notifyObjects(Notify notify) {
        objectList.walk([&](BasicLink* link) {
            if (!link->isActive()) return;
            if (QelBase* object = static_cast<OwnerLink*>(link)->object) notify(object);
        });
    }
    // Every SDL event, between frames: passed on to the input object.
    void handleEvent(const SDL_Event& event);
    // One turn of the main loop on the given context (or none).
    void frame(Context* context);
    // Steps qelMode to the target one mode at a time, telling every service and object.
    void changeQELmode(int32_t target);
    // The frame clock: the frame timer's tick time and the step between the last two ticks.
    double getFrameTime() const;
    double getFrameDelta() const;
    // The F9 screenshot's file name: user folder, product id, date and time, game clock.
    UString getScreenshotName() const;

    Logger* logger = nullptr;
    MemoryIniFile* userConfig = nullptr;
    ErrorManager* errorManager = nullptr;
    QelInput* input = nullptr;
    QelGraphics* graphics = nullptr;
    QelAudio* audio = nullptr;
    QelNetwork* network = nullptr;
    FileManager* fileManager = nullptr;
    ResourceManager* resourceManager = nullptr;
    TimeKeeper* timeKeeper = nullptr;
    Console* console = nullptr;
    FrameTimer frameTimer;
    FontGDI* systemFont = nullptr;
    EventManager* eventManager = nullptr;
    Language* language = nullptr;

    bool bReleaseMode = true;
    int32_t debugLevel = 0;
    int32_t defaultLanguage = 0;
    bool bTickWhilePaused = false;
    double maxFrameDuration = 0.5;
    double fps = 0.0;
    bool bShuttingDown = false;
    int32_t singleLanguage = 0;
    UString languageMask;
    bool bHoliday = false;
    int32_t ditherDepth = 0;
    int32_t hq2x = 0;
    bool bEnableDelayedLoad = false;
    bool bHasFocus = true;
    bool bRestartPresentation = false;
    int32_t frameCount = 0;
    int32_t touchOffsetMode = 1;

    // Per-frame statistics, cleared at the start of every frame.
    int32_t statRenderables = 0;
    int32_t statRenderablesDrawn = 0;
    int32_t statVertices = 0;
    int32_t statTexturesUsed = 0;
    int32_t statTexturePixels = 0;
    int32_t statCollisions = 0;
    int32_t statVBufferWrites = 0;
    int32_t statUpdateVisuals = 0;
    int32_t statInvXforms = 0;

    // Per-frame history rings, indexed by frameCount modulo HISTORY_SIZE.
    int32_t frameTimeHistory[HISTORY_SIZE] = {};
    int32_t textureBytesHistory[HISTORY_SIZE] = {};
    int32_t imageBytesHistory[HISTORY_SIZE] = {};
    int32_t soundBytesHistory[HISTORY_SIZE] = {};
    int32_t streamBytesHistory[HISTORY_SIZE] = {};

    OwnerLink objectList;
    double lastFrameTime = 0.0;
    double totalWorkTime = 0.0;
    Context* currentContext = nullptr;
    int32_t qelMode = MODE_OK;

    // The thread that built the engine; a fatal error on any other thread leaves the window alone.
    std::thread::id mainThread;
    // False for the bare engine: SDL video was not started and is not shut down.
    bool bStartedSDL = false;

    // The installation's file, read and never written: its keys, each read into the range the
    // engine works in.
    void readStaticConfiguration(const UString& path);

private:
    void startLog();
    // The mode check at the start of a frame; false when the frame ends there.
    bool checkMode();
    void takeScreenshot();
    void readStaticKeys(MemoryIniFile& staticConfig);
    void readUserConfiguration();
    // Removes the temporary files that saves of an earlier run left in the user folder when the
    // run was killed in the middle of them.
    void removeUnfinishedSaves();
};
