// MenuPanel: an owned nine-slice frame and the title 30 units below its top edge.
#include "MenuPanel.h"

#include "BoxSkin.h"
#include "FontQuad.h"
#include "Global.h"
#include "Qel.h"
#include "Quad.h"
#include "ResourceManager.h"

namespace {
constexpr UColor kTitleColour = 0xff008040u;
}

MenuPanel::MenuPanel(const UString& title_, bool bPanelSkin, float x, float y, float depth, float width, float height)
    : title(title_) {
    position = Vector(x, y, depth);
    Quad* source = static_cast<Quad*>(
        theEngine->resourceManager->find(bPanelSkin ? L"gui-game-button:2" : L"gui-game-button:0", true));
    BoxSkin* box = new BoxSkin(source);
    box->setBorders(25, 20, 25, 20);
    box->setSize(width, height);
    pSkin = box;
    // The skin was made here, so the panel marks it as its own.
    bOwnsSkin = true;
    // After the borders and size are set, so the frame is built from them.
    updateVisuals();
}

MenuPanel::~MenuPanel() = default;

void MenuPanel::render() {
    Renderable::render();
    if (bHidden || title.empty() || !theApplication || !theApplication->fontMedium) return;
    const float h = pSkin ? pSkin->height : 0.0f;
    // The title sits 30 units below the skin's top edge: a panel at y 0 with height 300 puts it at
    // y 120; with no skin h is 0 and it sits 30 below the centre.
    theApplication->fontMedium->drawTextAt(kTitleColour, 0x14, title, Vector(position.x, position.y + h / 2 - 30, position.z));
}
