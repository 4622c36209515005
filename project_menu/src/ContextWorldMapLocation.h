// ContextWorldMapLocation: the last page of the network wizard: the player's place, by a click
// on the world map or by country. FINISH, open once a place is set, completes the wizard.
#pragma once

#include "MenuScreen.h"
#include "Vector.h"

class MenuItemButton;
class MenuItemCountryChoice;
class Renderable;
class WorldMap;

class ContextWorldMapLocation : public MenuScreen {
public:
    ContextWorldMapLocation();
    ~ContextWorldMapLocation() override;

    void tickContents(double total, double dt) override;

    // Longitude and latitude (radians) of a point in the map's local space, w by h units.
    static void mapPointToAngles(const Vector& local, float w, float h, float& longitude, float& latitude);
    // The default place (longitude 0, latitude 0, within about 0.81 degrees) counts as unset.
    static bool isLocationSet(const float location[3]);

    WorldMap* worldMap = nullptr;                 // children
    Renderable* crosshair = nullptr;
    MenuItemCountryChoice* countryItem = nullptr;
    MenuItemButton* finishButton = nullptr;
};
