// ContextNetConfig: the third page of the network wizard: connection type, the most players it
// allows, and the country.
#pragma once

#include <cstdint>

#include "MenuScreen.h"

class MenuItemButton;
class MenuItemChoice;
class MenuItemValueSelector;

class ContextNetConfig : public MenuScreen {
public:
    ContextNetConfig();
    ~ContextNetConfig() override;

    void tickContents(double total, double dt) override;

    // The most players a connection type carries; a type outside 0..3 (a damaged settings file)
    // counts as the slowest.
    static int32_t maxPlayersByConnection(int32_t connectionType);

    MenuItemButton* nextButton = nullptr;              // children
    MenuItemChoice* connectionItem = nullptr;
    MenuItemValueSelector* maxPlayersItem = nullptr;

private:
    void limitPlayers();
};
