// Qel: builds the engine services in their order, reads both configuration files, and tears the
// services down in the reverse order, saving the user configuration on the way.
#include "Qel.h"

#include <SDL.h>

#include "ErrorManager.h"
#include "FileManager.h"
#include "Folders.h"
#include "Logger.h"
#include "MemoryIniFile.h"
#include "ResourceManager.h"
#include "TimeKeeper.h"

QEL_IMPLEMENT_NAMED_CLASS(Qel, 0x00016602, nullptr, nullptr)

Qel* theEngine = nullptr;
uint32_t randomSeed = 0;

uint32_t nextRandom() {
    randomSeed = randomSeed * 214013u + 2531011u;
    return randomSeed >> 16;
}

namespace {
const wchar_t* const kEngineSection = L"Qel";

bool readFlag(MemoryIniFile* ini, const wchar_t* key, bool fallback) {
    if (!ini->hasKey(kEngineSection, key)) ini->setBool(kEngineSection, key, fallback);
    return ini->getBool(kEngineSection, key);
}

int32_t readInt(MemoryIniFile* ini, const wchar_t* key, int32_t fallback) {
    if (!ini->hasKey(kEngineSection, key)) ini->setInt(kEngineSection, key, fallback);
    return ini->getInt(kEngineSection, key);
}
}  // namespace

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
    QEL_SDL_ASSERT(SDL_Init(SDL_INIT_VIDEO) == 0);
    bStartedSDL = true;
    logger->log(L"Ok.");

    errorManager = new ErrorManager();
    timeKeeper = new TimeKeeper();
    fileManager = new FileManager();
    fileManager->bForceDisk = true;
    readStaticConfiguration();
    readUserConfiguration();
    resourceManager = new ResourceManager();
    frameTimer.start(0.001);
    QEL_LOG(L"Started.");
}

Qel::Qel(QelBare) {
    startLog();
    errorManager = new ErrorManager();
    timeKeeper = new TimeKeeper();
    fileManager = new FileManager();
    fileManager->bForceDisk = true;
    readUserConfiguration();
    resourceManager = new ResourceManager();
    frameTimer.start(0.001);
    QEL_LOG(L"Started.");
}

void Qel::readStaticConfiguration() {
    const UString path = getDataFolder() + kProductId + L".cfg.static";
    fileManager->verifyFile(path);
    MemoryIniFile staticConfig(path);
    singleLanguage = staticConfig.getInt(L"Language", L"singleLanguage");
    bHoliday = staticConfig.getBool(L"Edition", L"bHoliday");
    ditherDepth = staticConfig.getInt(L"Graphics", L"ditherDepth");
    hq2x = staticConfig.getInt(L"Graphics", L"hq2x");
    languageMask = staticConfig.getString(L"Language", L"languageMask");

    fileManager->bForceDisk = false;
    logger->log(L"HQ2X: %d", hq2x);
    // Any other factor would divide image sizes by zero or scale them wrongly later.
    if (hq2x != 2) hq2x = 1;
    fileManager->bForceDisk = true;
}

void Qel::readUserConfiguration() {
    userConfig = new MemoryIniFile(getUserFolder() + kProductId + L".cfg");
    fileManager->bForceDisk = false;

    if (!userConfig->hasKey(kEngineSection, L"warning"))
        userConfig->setString(kEngineSection, L"warning", L"Do NOT modify this file unless you are explicitly instructed to do so!");
    userConfig->getString(kEngineSection, L"warning");
    debugLevel = readInt(userConfig, L"debugLevel", 0);
    bReleaseMode = readInt(userConfig, L"debugCode", 1) != DEBUG_CODE;
    if (bReleaseMode) debugLevel = 0;
    if (!userConfig->hasKey(kEngineSection, L"maxFrameDuration")) userConfig->setDouble(kEngineSection, L"maxFrameDuration", 0.5);
    maxFrameDuration = userConfig->getDouble(kEngineSection, L"maxFrameDuration");
    defaultLanguage = readInt(userConfig, L"defaultLanguage", -2);
    bTickWhilePaused = readFlag(userConfig, L"bTickWhilePaused", false);
    bEnableDelayedLoad = readFlag(userConfig, L"bEnableDelayedLoad", true);
}

void Qel::saveConfiguration() {
    if (!userConfig) return;
    userConfig->setInt(kEngineSection, L"defaultLanguage", defaultLanguage);
    userConfig->save();
}

Qel::~Qel() {
    QEL_LOG(L"Initiating shutdown...");
    bShuttingDown = true;
    if (frameCount > 0)
        QEL_LOG(L"Rendered %d frames, avg=%.1lfms.", frameCount,
                static_cast<double>(static_cast<float>(totalWorkTime * 1000.0 / frameCount)));
    saveConfiguration();

    QEL_LOG(L"1...");
    QEL_LOG(L"2...");
    QEL_LOG(L"3...");
    QEL_LOG(L"4...");
    QEL_LOG(L"5...");
    QEL_LOG(L"6...");
    QEL_LOG(L"7...");
    QEL_LOG(L"8...");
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
    if (bStartedSDL) SDL_Quit();

    QEL_LOG(L"Done. Clean exit.");
    delete logger;
    logger = nullptr;
    frameTimer.stop();
    if (theEngine == this) theEngine = nullptr;
}
