// ContextNetConfig: the three items and the player limit that follows the connection.
#include "ContextNetConfig.h"

#include "ContextManager.h"
#include "ContextWorldMapLocation.h"
#include "Global.h"
#include "MenuItemButton.h"
#include "MenuItemChoice.h"
#include "MenuItemCountryChoice.h"
#include "MenuItemValueSelector.h"
#include "ScreenParts.h"
#include "TextIds.h"

// The type indexes the table: 0 gives 2 players, 1 gives 3, and 2 and 3 give 4; a type such as -1
// or 7 gives 2, like type 0.
int32_t ContextNetConfig::maxPlayersByConnection(int32_t connectionType) {
    static const int32_t table[4] = {2, 3, 4, 4};
    if (connectionType < 0 || connectionType > 3) return table[0];
    return table[connectionType];
}

ContextNetConfig::ContextNetConfig() {
    ScreenParts::useStarfield(this);
    ScreenParts::addTitle(this, ScreenParts::text(TXT_NETCONFIGTITLE));
    const float s = static_cast<float>(rowSpacing);
    // Without an application the page holds only the title, Cancel and Next.
    if (theApplication) {
        GameConfiguration& c = theApplication->configuration;
        connectionItem = new MenuItemChoice(ScreenParts::text(TXT_NETCONFIGCONNECTION),
                                            ScreenParts::text(TXT_NETCONFIGCONNECTIONHINT), &c.connectionType, 0, 3, 0.0f,
                                            2 * s, 0.0f, TXT_ENUMNETCONNECTIONTYPE0);
        addItem(connectionItem, false);
        maxPlayersItem = new MenuItemValueSelector(ScreenParts::text(TXT_NETCONFIGMAXPLAYERS),
                                                   ScreenParts::text(TXT_NETCONFIGMAXPLAYERSHINT), &c.maxPlayers, 2, 4,
                                                   0.0f, s, 0.0f, 1);
        addItem(maxPlayersItem, false);
        // limitPlayers uses maxPlayersItem, so it must run after that item is created.
        limitPlayers();
        addItem(new MenuItemCountryChoice(ScreenParts::text(TXT_SELECTYOURCOUNTRY),
                                          ScreenParts::text(TXT_SELECTYOURCOUNTRYHINT), &c.country, 128.0f, -s, 0.0f),
                false);
    }
    ScreenParts::addBackButton(this, TXT_CANCEL);
    // Next sits at the bottom edge, 80 in from the right edge.
    nextButton = new MenuItemButton(ScreenParts::text(TXT_NEXT), L"", static_cast<float>(edgeX - 80),
                                    static_cast<float>(-edgeY), 0.0f);
    nextButton->setWidth(160);
    addItem(nextButton, false);
}

ContextNetConfig::~ContextNetConfig() = default;

void ContextNetConfig::limitPlayers() {
    // The count is overwritten, not clamped: choosing type 1 sets 3 players and the selector can
    // then go no higher than 3.
    GameConfiguration& c = theApplication->configuration;
    c.maxPlayers = maxPlayersByConnection(c.connectionType);
    maxPlayersItem->setMaximum(c.maxPlayers);
}

void ContextNetConfig::tickContents(double total, double dt) {
    MenuScreen::tickContents(total, dt);
    // connectionItem is null without an application, which also keeps limitPlayers from reaching
    // theApplication when it is missing.
    if (connectionItem && connectionItem->takeClicked()) limitPlayers();
    if (nextButton->takeClicked()) {
        // This page closes and the world map location page is pushed as the next step.
        bDone = 1;
        if (theApplication && theApplication->contextManager)
            theApplication->contextManager->push(new ContextWorldMapLocation());
    }
}
