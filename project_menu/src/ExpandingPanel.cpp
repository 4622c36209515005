// ExpandingPanel: folding by the pointer and the members' visibility.
#include "ExpandingPanel.h"

#include "Context.h"
#include "FontQuad.h"
#include "Global.h"
#include "MenuItem.h"
#include "MenuScreen.h"
#include "Qel.h"

ExpandingPanel::ExpandingPanel(const UString& title_, bool bPanelSkin, float x, float y, float depth, float width,
                               float height)
    : MenuPanel(title_, bPanelSkin, languageReadingOrder() == 1 ? -x : x, y, depth, width, height),
      areaWidth(width),
      areaHeight(height) {
    setExpanded(false);
}

ExpandingPanel::~ExpandingPanel() = default;

void ExpandingPanel::addMember(MenuItem* item) {
    members.push_back(item);
    item->bHidden = bExpanded ? 0 : 1;
}

void ExpandingPanel::setExpanded(bool expanded) {
    bExpanded = expanded;
    for (MenuItem* m : members) m->bHidden = expanded ? 0 : 1;
}

void ExpandingPanel::tick(double total, double dt) {
    MenuPanel::tick(total, dt);
    Context* context = theEngine->currentContext;
    if (!context) return;
    const Vector p = context->mousePosition - position;
    const bool inside = p.x >= -areaWidth / 2 && p.x < areaWidth / 2 && p.y >= -areaHeight / 2 && p.y < areaHeight / 2;
    if (inside != bExpanded) setExpanded(inside);
}

void ExpandingPanel::render() {
    if (bExpanded) {
        MenuPanel::render();
        return;
    }
    if (bHidden || title.empty() || !theApplication || !theApplication->fontMedium) return;
    theApplication->fontMedium->drawTextAt(0xff00ff80u, 0x14, title,
                                           Vector(position.x, position.y + areaHeight / 2 - 30, position.z));
}
