// GUItheme: the shared texture lookup of the themes.
#include "GUItheme.h"

#include "Qel.h"
#include "ResourceManager.h"
#include "Texture.h"

Texture* GUItheme::styleTexture(const wchar_t* name) {
    return static_cast<Texture*>(theEngine->resourceManager->find(name, true));
}
