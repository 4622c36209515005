// Global: start-up of the application object and the settings steps that reach into the engine.
#include "Global.h"

#include "ContextSnowLayer.h"
#include "ContextStarfieldLayer.h"

#include "ContextErrorReport.h"
#include "ContextLogo.h"
#include "ContextManager.h"
#include "ContextPresents.h"
#include "ErrorManager.h"
#include "FileManager.h"
#include "Folders.h"
#include "Loader.h"
#include "Logger.h"
#include "Qel.h"
#include "QelBase.h"
#include "QelGraphics.h"
#include "RuntimeClassManager.h"
#include "Texture.h"
#include "TimeKeeper.h"

Global* theApplication = nullptr;

Global::Global() = default;

Global::~Global() {
    delete contextManager;
    contextManager = nullptr;
    delete snowLayer;
    snowLayer = nullptr;
    delete starfieldLayer;
    starfieldLayer = nullptr;
    if (resourceHolder) resourceHolder->destroy();
    resourceHolder = nullptr;
    fontTiny = fontSmall = fontSmallOutline = fontMedium = fontLarge = nullptr;
    saveUserData();
}

UString Global::getDataFileName() { return UString(kProductId) + L".dat"; }
UString Global::getDataFilePath() { return getDataFolder() + getDataFileName(); }

void Global::initPreLoader() {
    RuntimeClassManager* m = RuntimeClassManager::getInstance();
    m->buildClassArray();
    QEL_ASSERT(!m->bBadClasses);
    resourceHolder = new QelBase();
    theEngine->fileManager->useWad(getDataFilePath());
    Loader::textureRes(L"gui-game-progressBar",
                       new Texture(L"vindle-edition/gfx/gui/game/progressbar.tga", Texture::FLAG_HALVE));
    Loader::textureRes(L"mousePointer", new Texture(L"gfx/gui/game/mousepointer.tga", 0));
    contextManager = new ContextManager();
    contextManager->push(new Loader());
}

void Global::initPostLoader() {
    starfieldLayer = new ContextStarfieldLayer();
    snowLayer = new ContextSnowLayer();
    createMenus();
    contextManager->push(new ContextPresents());
    contextManager->push(new ContextLogo());
    if (ContextErrorReport::isReportPending()) contextManager->push(new ContextErrorReport());
    QEL_LOG(L"Global initialization complete at t=%.3lf sec.", theEngine->timeKeeper->getTime());
}

void Global::applySettings(int32_t width, int32_t height) {
    theEngine->frameTimer.start(1.0 / kMaxFrameRate);
    if (QelGraphics* g = theEngine->graphics)
        g->changePresentationParameters(width < 0 ? g->videoModeWidth : width, height < 0 ? g->videoModeHeight : height,
                                        g->bFullScreen, g->bAllowLetterbox, g->bBilinearFilter, g->bUseVSync);
}

void Global::saveUserData() {
    QEL_LOG(L"Saving.");
    theEngine->saveConfiguration();
}
