// ContextPresents: the timeline of the opening titles.
#include "ContextPresents.h"

#include "ContextManager.h"
#include "Global.h"
#include "HyperspaceRing.h"
#include "Language.h"
#include "Logger.h"
#include "Qel.h"
#include "TextLabel.h"
#include "TextIds.h"

ContextPresents::ContextPresents() {
    bDeleteOnClose = 1;
    bCloseOnKeys = 1;
    bShowPointer = 0;
}

ContextPresents::~ContextPresents() = default;

void ContextPresents::activate(bool bFirst) {
    Context::activate(bFirst);
    if (theApplication && theApplication->contextManager) {
        HyperspaceRing* ring = theApplication->contextManager->hyperspaceRing;
        ring->progress = 1.0f;
        ring->targetProgress = 1.0f;
    }
}

void ContextPresents::tickContents(double total, double dt) {
    if (crosses(total, dt, 2.0) && theApplication && theApplication->fontMedium) {
        const UString text = theEngine->language->getText(TXT_BMPRESENTS);
        TextLabel* label = new TextLabel(text, theApplication->fontMedium, 0xffffffffu, 0.0f, 0.0f, 0.0f);
        label->lifetime = 3.0;
        label->fadeInTime = 0.5;
        label->fadeOutTime = 0.5;
        addTail(label);
    }
    if (crosses(total, dt, 15.0)) QEL_LOG(L"stand-in: the story scroller of the opening titles comes later.");
    if (crosses(total, dt, 88.0) && theApplication && theApplication->contextManager)
        theApplication->contextManager->hyperspaceRing->targetProgress = 1.0f;
    if (total > 90.0) bDone = 1;
    Context::tickContents(total, dt);
}
