// LanguageFlag: drawn by Renderable from its skin; picks by the skin's own outline.
#include "LanguageFlag.h"

#include "Context.h"
#include "ContextManager.h"
#include "ErrorManager.h"
#include "Global.h"
#include "Qel.h"
#include "QelInput.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "Texture.h"

LanguageFlag::LanguageFlag(int32_t language, int32_t skinIndex) : languageIndex(language) {
    bHasInvXform = true;
    bSelectable = 1;
    Texture* tex = static_cast<Texture*>(theEngine->resourceManager->find(L"languageFlags", true));
    if (!(skinIndex >= 0 && static_cast<size_t>(skinIndex) < tex->skins.size()))
        ErrorManager::assertFailed(L"skinIndex>=0 && skinIndex<tex->skins.size()", "LanguageFlag", __FILE__, 14);
    // The double-resolution flag sheet is an exact double of the normal one, and its skins already
    // count its pixels as the same world size: scaled by the art's factor the flag would be drawn
    // twice as large, so it keeps scale 1 with either art.
    pSkin = tex->skins[static_cast<size_t>(skinIndex)];
    updateVisuals();
}

LanguageFlag::~LanguageFlag() = default;

void LanguageFlag::tick(double, double) {
    Context* context = theEngine->currentContext;
    if (!context || !isPointInsideSkin(context->mousePosition)) return;
    if (!theEngine->input || !theEngine->input->isAnyButtonDown()) return;
    theEngine->defaultLanguage = languageIndex;
    if (theApplication && theApplication->contextManager) {
        if (Context* top = theApplication->contextManager->getTop()) top->bDone = 1;
    }
}

void LanguageFlag::setPosition(float x, float y, float z) {
    position = Vector(x, y, z);
    updateVisuals();
}
