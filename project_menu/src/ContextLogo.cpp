// ContextLogo: one timed picture; the stack's fire rule and the time limit close it.
#include "ContextLogo.h"

#include "Qel.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "TimedRenderable.h"

ContextLogo::ContextLogo() {
    bDeleteOnClose = 1;
    bCloseOnKeys = 1;
    bShowPointer = 0;
    timeLimit = 3.5;
    clearColor = 0xff000000u;
    TimedRenderable* logo = new TimedRenderable();
    logo->pSkin = static_cast<Skin*>(theEngine->resourceManager->find(L"bmstudios:0", true));
    logo->lifetime = 2.5;
    logo->fadeIn = 0.25;
    logo->fadeOut = 0.5;
    logo->updateVisuals();
    addTail(logo);
}

ContextLogo::~ContextLogo() = default;
