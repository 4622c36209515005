// MenuPanel: a framed, titled background of a fixed size that a screen puts behind the items it
// frames (dialogs, name entry, profiles). Not an item and not a navigation target.
#pragma once

#include "Renderable.h"
#include "TextUtils.h"

class MenuPanel : public Renderable {
public:
    // bPanelSkin: the panel frame ("gui-game-button:2"), else the button frame ("gui-game-button:0").
    MenuPanel(const UString& title, bool bPanelSkin, float x, float y, float depth, float width, float height);
    ~MenuPanel() override;

    void render() override;

    UString title;
};
