// ContextWorldMapLocation: the map click, the crosshair and FINISH.
#include "ContextWorldMapLocation.h"

#include <cmath>

#include "FontQuad.h"
#include "Global.h"
#include "MenuItemButton.h"
#include "MenuItemCountryChoice.h"
#include "MessageConsole.h"
#include "Qel.h"
#include "QelInput.h"
#include "ResourceManager.h"
#include "ScreenParts.h"
#include "Skin.h"
#include "TextIds.h"
#include "WorldMap.h"

ContextWorldMapLocation::ContextWorldMapLocation() {
    ScreenParts::useStarfield(this);
    if (!theApplication) return;
    GameConfiguration& c = theApplication->configuration;
    // The pin starts at the stored place, so a place chosen on an earlier visit shows at once.
    worldMap = new WorldMap(0, 0.0f, 0.0f, 0.0f, 0.8f);
    worldMap->setPinLocation(c.location[0], c.location[1], c.location[2]);
    addTail(worldMap);
    // After the map, so that on a small screen the map does not cover the country's row.
    countryItem = new MenuItemCountryChoice(ScreenParts::text(TXT_SELECTYOURCOUNTRY),
                                            ScreenParts::text(TXT_SELECTYOURCOUNTRYHINT), &c.country, 0.0f,
                                            static_cast<float>(edgeY), 0.0f);
    addItem(countryItem, false);
    // Starts hidden. Each tick shows it only while the pointer is over the map and its skin was
    // found.
    crosshair = new Renderable();
    crosshair->pSkin = static_cast<Skin*>(theEngine->resourceManager->find(L"crosshair:0", false));
    crosshair->bHidden = true;
    addTail(crosshair);
    MessageConsole* hints = new MessageConsole();
    if (theApplication->fontSmall) {
        hints->setFont(theApplication->fontSmall);
        // Sits two small-font lines above the bottom edge. For example, a fontHeight of 16 and an
        // edgeY of 240 give y = -208. Without the small font, the console keeps its default font
        // and position.
        hints->position = Vector(0.0f, static_cast<float>(2 * theApplication->fontSmall->fontHeight - edgeY), 0.0f);
    }
    addTail(hints);
    hints->addMessage(ScreenParts::text(TXT_WORLDMAPHINT1));
    hints->addMessage(ScreenParts::text(TXT_WORLDMAPHINT2));
    ScreenParts::addBackButton(this, TXT_CANCEL);
    finishButton = new MenuItemButton(ScreenParts::text(TXT_FINISH), L"", static_cast<float>(edgeX - 80),
                                      static_cast<float>(-edgeY), 0.0f);
    finishButton->setWidth(160);
    addItem(finishButton, false);
}

ContextWorldMapLocation::~ContextWorldMapLocation() = default;

// The map's centre is (0, 0). Half the width maps to π and half the height to π/2. For example, w
// = 512 and x = 128 give 128 / 256 × π = π/2.
void ContextWorldMapLocation::mapPointToAngles(const Vector& local, float w, float h, float& longitude,
                                               float& latitude) {
    longitude = static_cast<float>(local.x / (w * 0.5) * M_PI);
    latitude = static_cast<float>(local.y / (0.5 * h) * (M_PI / 2.0));
}

// A z of -1 gives 1 > 0.9999, so the place counts as unset. A z of -0.99 gives 0.99, so it counts
// as set.
bool ContextWorldMapLocation::isLocationSet(const float location[3]) {
    // The dot product with (0, 0, -1).
    return -location[2] <= 0.9999f;
}

void ContextWorldMapLocation::tickContents(double total, double dt) {
    if (!theApplication || !worldMap) {
        MenuScreen::tickContents(total, dt);
        return;
    }
    GameConfiguration& c = theApplication->configuration;
    // This is set before the base tick, so this frame's item handling already sees whether a place
    // exists.
    finishButton->bDisabled = isLocationSet(c.location) ? 0 : 1;
    MenuScreen::tickContents(total, dt);
    const bool inside = worldMap->isPointInsideSkin(mousePosition);
    // Over the map the system pointer is hidden and the crosshair follows the mouse instead.
    bShowPointer = inside ? 0 : 1;
    crosshair->position = mousePosition;
    crosshair->updateVisuals();
    crosshair->bHidden = !inside || !crosshair->pSkin;
    const QelInput* in = theEngine->input;
    // While any button is held over the map, the place is updated every frame, so dragging moves
    // the pin. The skin is needed for the map's width and height.
    if (inside && in && in->isAnyButtonDown() && worldMap->pSkin) {
        const Vector p = worldMap->world2local(mousePosition);
        float longitude = 0.0f, latitude = 0.0f;
        mapPointToAngles(p, worldMap->pSkin->width, worldMap->pSkin->height, longitude, latitude);
        // The direction goes straight into the configuration, so the next tick's isLocationSet
        // sees it and FINISH opens.
        const Vector home = Global::sphereDirection(longitude, latitude);
        c.location[0] = home.x;
        c.location[1] = home.y;
        c.location[2] = home.z;
        worldMap->setPinLocation(home.x, home.y, home.z);
    }
    // After a country row click, the pin is moved to whatever location the configuration now
    // holds.
    if (countryItem->takeClicked()) worldMap->setPinLocation(c.location[0], c.location[1], c.location[2]);
    // FINISH marks the network as configured and closes this page.
    if (finishButton->takeClicked()) {
        bDone = 1;
        c.bNetworkConfigured = 1;
    }
}
