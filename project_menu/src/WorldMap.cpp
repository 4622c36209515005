// WorldMap: the pin's transform is its own (not its parent's), so its position is worked out in
// the map's coordinates from the map's position and its x scale.
#include "WorldMap.h"

#include <cmath>

#include "ErrorManager.h"
#include "Global.h"
#include "Qel.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "Texture.h"

WorldMap::WorldMap(int32_t pinIndex, float x, float y, float z, float mapScale) {
    Skin* map = static_cast<Skin*>(theEngine->resourceManager->find(L"worldmap:0", true));
    // The visuals are rebuilt here only when the skin changes; they are rebuilt again below, after
    // the scale and position are set.
    if (map != pSkin) {
        pSkin = map;
        updateVisuals();
    }
    bHasInvXform = true;
    scale.x = mapScale;
    scale.y = mapScale;
    position = Vector(x, y, z);
    updateVisuals();

    Texture* pins = static_cast<Texture*>(theEngine->resourceManager->find(L"pushpin", true));
    pins->ensureLoaded();
    // The index is checked against the number of pushpin skins before it is used to index them.
    if (pinIndex < 0 || static_cast<size_t>(pinIndex) >= pins->skins.size()) QEL_ERROR(L"No such pushpin.");
    pin = new Renderable();
    pin->pSkin = pins->skins[static_cast<size_t>(pinIndex)];
    pin->updateVisuals();
    addChild(pin);
}

void WorldMap::render() {
    Renderable::render();
    QelBase::render();
}

void WorldMap::setPinLocation(float x, float y, float z) {
    constexpr float pi = 3.14159265f;
    float longitude = 0.0f, latitude = 0.0f;
    Global::vectorToLatLong(Vector(x, y, z), longitude, latitude);
    const float w = pSkin ? pSkin->width : 0.0f;
    const float h = pSkin ? pSkin->height : 0.0f;
    // Longitude from -pi to pi spans the width and latitude from -pi/2 to pi/2 spans the height,
    // both measured from the map's centre. E.g. longitude 0 gives offset 0, and -pi gives -w/2.
    // Both axes use scale.x, which the constructor sets equal to scale.y.
    const float offsetX = scale.x * (-w / 2.0f + w * (longitude + pi) / (2.0f * pi));
    const float offsetY = scale.x * (-h / 2.0f + h * (latitude + pi / 2.0f) / pi);
    // The pin has its own transform, so the map's position is added to the offset here.
    pin->position = Vector(position.x + offsetX, position.y + offsetY, position.z);
    pin->updateVisuals();
}
