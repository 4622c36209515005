// ContextKeyboardPlayer: one binding row per action.
#include "ContextKeyboardPlayer.h"

#include "Global.h"
#include "MenuItemKeyBinding.h"
#include "ScreenParts.h"
#include "TextIds.h"

ContextKeyboardPlayer::ContextKeyboardPlayer(int32_t player_) : player(player_ == 1 ? 1 : 0) {
    ScreenParts::useStarfield(this);
    ScreenParts::addTitle(this, ScreenParts::text(player == 0 ? TXT_CONTROLS1 : TXT_CONTROLS2));
    ScreenParts::addBackButton(this, TXT_BACK);
    if (!theApplication) return;
    GameConfiguration& c = theApplication->configuration;
    const float s = static_cast<float>(rowSpacing);
    // Seven rows centred on the screen would put the first one under the title's line (the large
    // font hangs down from the top row): the rows stand half a row lower, the last one beside BACK.
    const float lower = s / 2;
    struct Row { int32_t caption; int32_t* field; float y; };
    const Row rows[] = {{TXT_CONTROLSUP, &c.keyUp[player], 3 * s},      {TXT_CONTROLSDOWN, &c.keyDown[player], 2 * s},
                        {TXT_CONTROLSLEFT, &c.keyLeft[player], s},       {TXT_CONTROLSRIGHT, &c.keyRight[player], 0.0f},
                        {TXT_CONTROLSFIRE, &c.keyFire[player], -s},      {TXT_CONTROLSALTFIRE, &c.keyAltFire[player], -2 * s},
                        {TXT_CONTROLSMISSILE, &c.keyMissile[player], -3 * s}};
    for (const Row& r : rows) {
        MenuItemKeyBinding* binding =
            new MenuItemKeyBinding(ScreenParts::text(r.caption), L"", r.field, 0.0f, r.y - lower, 0.0f);
        binding->setWidth(192);
        addItem(binding, false);
    }
}

ContextKeyboardPlayer::~ContextKeyboardPlayer() = default;
