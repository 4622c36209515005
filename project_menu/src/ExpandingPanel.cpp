// ExpandingPanel: the folded title bar, its hover glow, and the one unfolding.
#include "ExpandingPanel.h"

#include <algorithm>

#include "BoxSkin.h"
#include "ColorMatrix.h"
#include "Context.h"
#include "FontQuad.h"
#include "Global.h"
#include "MenuItem.h"
#include "MenuScreen.h"
#include "Qel.h"
#include "QelInput.h"

namespace {
constexpr UColor kTitleColour = 0xff008040u;
constexpr UColor kMarkerGlow = 0xff00ff80u;
}  // namespace

// In right-to-left reading order the x is mirrored. The folded bar's centre is raised by height /
// 2 - kBarHeight / 2 so that its top matches the unfolded top edge.
ExpandingPanel::ExpandingPanel(const UString& title_, bool bPanelSkin, float x, float y, float depth, float width,
                               float height)
    // Folded, the bar's top edge is where the unfolded panel's top edge will be.
    : MenuPanel(title_, bPanelSkin, languageReadingOrder() == 1 ? -x : x, y + height / 2 - kBarHeight / 2, depth, width,
                kBarHeight),
      fullHeight(height) {
    bHasInvXform = true;
    updateVisuals();
}

ExpandingPanel::~ExpandingPanel() = default;

void ExpandingPanel::addMember(MenuItem* item) {
    members.push_back(item);
    // Members stay hidden while the panel is folded.
    item->bHidden = bExpanded ? 0 : 1;
}

// This runs once. The panel moves down by (fullHeight - kBarHeight) / 2, so its top edge stays put
// while the box grows to full height.
void ExpandingPanel::expand() {
    if (bExpanded) return;
    bExpanded = true;
    position.y -= fullHeight / 2 - kBarHeight / 2;
    if (BoxSkin* box = static_cast<BoxSkin*>(pSkin)) box->setSize(box->width, fullHeight);
    updateVisuals();
    for (MenuItem* m : members) m->bHidden = 0;
}

void ExpandingPanel::tick(double total, double dt) {
    // A folded panel skips MenuPanel's tick. It only tracks the hover and waits for a press.
    if (bExpanded) {
        MenuPanel::tick(total, dt);
        return;
    }
    const Context* context = theEngine->currentContext;
    const QelInput* in = theEngine->input;
    bHovered = context && pSkin && isPointInsideSkin(context->mousePosition);
    // The highlight changes at 4 per second and is clamped to 0..1, so a full glow takes 0.25 s.
    highlight = std::clamp(highlight + (bHovered ? 4.0 : -4.0) * dt, 0.0, 1.0);
    // In navigation mode 2 the panel unfolds on its first tick. Otherwise it unfolds on a press
    // while the pointer is over it.
    if (MENU_NAVIGATION_MODE == 2 || (bHovered && in && in->isAnyButtonDown())) expand();
}

void ExpandingPanel::render() {
    Renderable::render();
    if (bHidden || !theApplication || !theApplication->fontMedium || !pSkin) return;
    FontQuad* font = theApplication->fontMedium;
    const float w = pSkin->width, h = pSkin->height;
    if (!title.empty())
        font->drawTextAt(kTitleColour, 0x14, title, Vector(position.x, position.y + h / 2 - 25, position.z));
    if (bExpanded) return;
    UColor marker = kTitleColour;
    // The fold marker near the top-right corner blends from the title colour toward the glow
    // colour by the highlight amount.
    lerpColor(marker, kTitleColour, kMarkerGlow, static_cast<float>(highlight));
    font->drawTextAt(marker, 0x18, UString(1, kFoldMarker), Vector(position.x + w / 2 - 25, position.y + h / 2 - 25, position.z));
}
