// ContextGraphics: detail is read by game objects when they are made; nothing is applied here.
#include "ContextGraphics.h"

#include "ContextAdvancedGraphics.h"
#include "ContextManager.h"
#include "Global.h"
#include "MenuItemButton.h"
#include "MenuItemChoice.h"
#include "ScreenParts.h"
#include "TextIds.h"

ContextGraphics::ContextGraphics() {
    ScreenParts::useStarfield(this);
    ScreenParts::addTitle(this, ScreenParts::text(TXT_GRAPHICS));
    ScreenParts::addBackButton(this, TXT_BACK);
    // Detail is 0 or 1, with captions starting at TXT_ENUMDETAIL0; the choice is added only when
    // there is an application.
    if (theApplication)
        addItem(new MenuItemChoice(ScreenParts::text(TXT_DETAIL), ScreenParts::text(TXT_DETAILHINT), &theApplication->configuration.detail, 0, 1,
                                   0.0f, 0.0f, 0.0f, TXT_ENUMDETAIL0),
                false);
    // Placed at the bottom right, 128 units in from the edge.
    advancedButton = new MenuItemButton(ScreenParts::text(TXT_ADVANCEDOPTIONS), L"", static_cast<float>(edgeX - 128),
                                        static_cast<float>(-edgeY), 0.0f);
    addItem(advancedButton, false);
}

ContextGraphics::~ContextGraphics() = default;

void ContextGraphics::tickContents(double total, double dt) {
    MenuScreen::tickContents(total, dt);
    // Each click pushes a new advanced screen above this one; its settings are applied only when
    // that screen is left.
    if (advancedButton->takeClicked() && theApplication && theApplication->contextManager)
        theApplication->contextManager->push(new ContextAdvancedGraphics());
}
