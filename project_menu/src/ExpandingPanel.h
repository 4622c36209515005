// ExpandingPanel: a titled panel that shows only its title bar, with a fold marker, until the
// player opens it: a press on the bar, or any use of the keys or a pad. It then unfolds once to
// its full height, its top edge staying put, and shows its items for the rest of its screen's life.
// Its items belong to the screen (so the keys reach them); they are hidden while it is folded.
// Like a menu item, it stands at -x in a right-to-left language; a MenuPanel keeps its place.
#pragma once

#include <vector>

#include "MenuPanel.h"

class MenuItem;

class ExpandingPanel : public MenuPanel {
public:
    // x, y: the centre of the unfolded panel; height: its full height.
    ExpandingPanel(const UString& title, bool bPanelSkin, float x, float y, float depth, float width, float height);
    ~ExpandingPanel() override;

    void tick(double total, double dt) override;
    void render() override;
    // An item that shows only once the panel is open (its screen owns it).
    void addMember(MenuItem* item);
    // Unfolds to the full height around the full panel's centre; never folds again.
    void expand();

    std::vector<MenuItem*> members;   // not owned
    double highlight = 0.0;           // the fold marker's glow under the pointer, 0..1
    bool bHovered = false;
    bool bExpanded = false;
    float fullHeight = 0.0f;

    static constexpr float kBarHeight = 50.0f;
    static constexpr wchar_t kFoldMarker = L'\x0b';
};
