// Global: start-up of the application object and the settings steps that reach into the engine.
#include "Global.h"

#include "ContextManager.h"
#include "ErrorManager.h"
#include "Logger.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "RuntimeClassManager.h"

Global* theApplication = nullptr;

Global::Global() = default;

Global::~Global() {
    delete contextManager;
    contextManager = nullptr;
    saveUserData();
}

void Global::initPreLoader() {
    RuntimeClassManager* m = RuntimeClassManager::getInstance();
    m->buildClassArray();
    QEL_ASSERT(!m->bBadClasses);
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
    theEngine->saveConfiguration();
}
