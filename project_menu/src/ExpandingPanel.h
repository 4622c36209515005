// ExpandingPanel: a titled panel folded to its title until the player opens it: it unfolds while
// the pointer is over its area (keys and pads move the pointer onto its items) and folds again
// when the pointer leaves. Its items stay hidden, and cannot be clicked, while it is folded.
// Like a menu item, it stands at -x in a right-to-left language; a MenuPanel keeps its place.
#pragma once

#include <vector>

#include "MenuPanel.h"

class MenuItem;

class ExpandingPanel : public MenuPanel {
public:
    ExpandingPanel(const UString& title, bool bPanelSkin, float x, float y, float depth, float width, float height);
    ~ExpandingPanel() override;

    void tick(double total, double dt) override;
    void render() override;
    // An item that shows only while the panel is open (its owner keeps it).
    void addMember(MenuItem* item);
    void setExpanded(bool expanded);

    std::vector<MenuItem*> members;   // not owned
    float areaWidth = 0.0f;
    float areaHeight = 0.0f;
    bool bExpanded = true;
};
