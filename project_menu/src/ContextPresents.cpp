// ContextPresents: the timeline of the opening titles.
#include "ContextPresents.h"

#include "ContextManager.h"
#include "ContextStarfieldLayer.h"
#include "CreditsScroller.h"
#include "FontQuad.h"
#include "GameLogo.h"
#include "Global.h"
#include "HyperspaceRing.h"
#include "Language.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "TextLabel.h"
#include "TextIds.h"

ContextPresents::ContextPresents() {
    bDeleteOnClose = 1;
    bCloseOnKeys = 1;
    bShowPointer = 0;
    // The shared starfield layer serves as this screen's background context.
    if (theApplication) backgroundContext = theApplication->starfieldLayer;
}

ContextPresents::~ContextPresents() = default;

void ContextPresents::activate(bool bFirst) {
    // The base is Context, not MenuScreen, so none of the menu item handling runs here.
    Context::activate(bFirst);
    if (theApplication && theApplication->contextManager) {
        HyperspaceRing* ring = theApplication->contextManager->hyperspaceRing;
        // Progress and target are both set to 1, so the ring stands still at 1 when the titles
        // begin.
        ring->progress = 1.0f;
        ring->targetProgress = 1.0f;
    }
}

void ContextPresents::tickContents(double total, double dt) {
    // crosses makes each event fire in one frame only: with dt 0.02, total 2.01 fires (1.99 < 2),
    // and the next frame, 2.03, does not (2.01 is not below 2).
    if (crosses(total, dt, 2.0) && theApplication && theApplication->fontMedium) {
        const UString text = theEngine->language->getText(TXT_BMPRESENTS);
        TextLabel* label = new TextLabel(text, theApplication->fontMedium, 0xffffffffu, 0.0f, 0.0f, 0.0f);
        // The line stands from 2 s to 5 s with half-second fades, and is gone before the title
        // comes at 6 s.
        label->lifetime = 3.0;
        label->fadeInTime = 0.5;
        label->fadeOutTime = 0.5;
        addTail(label);
    }
    if (crosses(total, dt, 6.0)) showTitle();
    if (crosses(total, dt, 15.0)) addTail(makeStoryScroller());
    if (crosses(total, dt, 88.0) && theApplication && theApplication->contextManager)
        theApplication->contextManager->hyperspaceRing->targetProgress = 1.0f;
    // The events are added before Context::tickContents, so new children are ticked in the frame
    // that creates them.
    if (total > 90.0) bDone = 1;
    Context::tickContents(total, dt);
}

void ContextPresents::showTitle() {
    GameLogo* logo = new GameLogo();
    logo->lifetime = kTitleLife;
    logo->fadeIn = 1.0;
    logo->fadeOut = 1.0;
    logo->updateVisuals();
    addTail(logo);
    if (!theApplication || !theApplication->fontSmall) return;
    const int32_t h = theEngine->graphics ? theEngine->graphics->screenHeight : QelInput::getScreenHeight();
    TextLabel* copyright = new TextLabel(theEngine->language->getText(TXT_COPYRIGHT), theApplication->fontSmall,
                                         0xffffffffu, 0.0f, static_cast<float>(8 - h / 2), 0.0f);
    copyright->flags = FontQuad::ALIGN_CENTER_X | FontQuad::ALIGN_BOTTOM;
    copyright->lifetime = kTitleLife;
    copyright->fadeInTime = 1.0;
    copyright->fadeOutTime = 1.0;
    addTail(copyright);
}

CreditsScroller* ContextPresents::makeStoryScroller() {
    auto text = [](int32_t id) { return theEngine->language ? UString(theEngine->language->getText(id)) : UString(); };
    CreditsScroller* scroller = new CreditsScroller();
    scroller->addTitle(text(TXT_INTRO11));
    // 0 stands for an empty line between the paragraphs.
    const int32_t lines[] = {0,           TXT_INTRO21, TXT_INTRO22, 0,           TXT_INTRO33, TXT_INTRO34, TXT_INTRO35,
                             TXT_INTRO36, 0,           TXT_INTRO41, TXT_INTRO42, TXT_INTRO43, TXT_INTRO44, 0,
                             TXT_INTRO51, TXT_INTRO52, TXT_INTRO53, TXT_INTRO54, TXT_INTRO55, TXT_INTRO56, 0,
                             TXT_INTRO61, TXT_INTRO62, TXT_INTRO63, TXT_INTRO64, TXT_INTRO65, 0,           TXT_INTRO71};
    // Each line is added with an empty second text.
    for (int32_t id : lines) scroller->addLine(id == 0 ? UString() : text(id), UString());
    return scroller;
}
