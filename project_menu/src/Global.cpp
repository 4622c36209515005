// Global: start-up of the application object and the settings steps that reach into the engine.
#include "Global.h"

#include "ContextManager.h"
#include "ErrorManager.h"
#include "FileManager.h"
#include "Folders.h"
#include "Loader.h"
#include "Logger.h"
#include "Qel.h"
#include "QelBase.h"
#include "QelGraphics.h"
#include "RuntimeClassManager.h"

Global* theApplication = nullptr;

Global::Global() = default;

Global::~Global() {
    delete contextManager;
    contextManager = nullptr;
    if (resourceHolder) resourceHolder->destroy();
    resourceHolder = nullptr;
    fontTiny = fontSmall = fontSmallOutline = fontMedium = fontLarge = nullptr;
    saveUserData();
}

void Global::initPreLoader() {
    RuntimeClassManager* m = RuntimeClassManager::getInstance();
    m->buildClassArray();
    QEL_ASSERT(!m->bBadClasses);
    resourceHolder = new QelBase();
    // The loader's font step, while the rest of the loader is to come: only with the archive there.
    // Double-resolution art lives in the archive of the same name with ".hq2x".
    const UString archive = getDataFolder() + kProductId + L".dat";
    if (fileExists(theEngine->hq2x == 2 ? archive + L".hq2x" : archive)) {
        theEngine->fileManager->useWad(archive);
        Loader::loadFonts(this);
    }
    contextManager = new ContextManager();
    applySettings();
}

void Global::applySettings() {
    theEngine->frameTimer.start(1.0 / kMaxFrameRate);
    if (QelGraphics* g = theEngine->graphics)
        g->changePresentationParameters(g->videoModeWidth, g->videoModeHeight, g->bFullScreen, g->bAllowLetterbox,
                                        g->bBilinearFilter, g->bUseVSync);
}

void Global::saveUserData() {
    QEL_LOG(L"Saving.");
    profileManager.save();
    configuration.save();
    theEngine->saveConfiguration();
}
