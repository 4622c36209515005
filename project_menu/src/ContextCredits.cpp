// ContextCredits: version line, then the filled scroller.
#include "ContextCredits.h"

#include "CreditsScroller.h"
#include "FontQuad.h"
#include "Folders.h"
#include "Global.h"
#include "Logger.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "ScreenParts.h"
#include "TextLabel.h"

ContextCredits::ContextCredits() {
    ScreenParts::useStarfield(this);
    // Together with timeLimit, this lets a key, a click or the 291 seconds end the credits.
    bCloseOnKeys = 1;
    timeLimit = 291.0;
    // The screen size comes from the graphics device when there is one, and from the input layer
    // otherwise.
    const int32_t w = theEngine->graphics ? theEngine->graphics->screenWidth : QelInput::getScreenWidth();
    const int32_t h = theEngine->graphics ? theEngine->graphics->screenHeight : QelInput::getScreenHeight();
    // The version text followed by the hq2x factor and "x". It is anchored near the bottom right
    // corner: on 800x600 the point is (396, -298), with right and bottom alignment.
    TextLabel* version = new TextLabel(formatString(L"%s %dx", getVersionText().c_str(), theEngine->hq2x),
                                       theApplication ? theApplication->fontSmall : nullptr, 0xffffffffu,
                                       static_cast<float>(w / 2 - 4), static_cast<float>(2 - h / 2), 0.0f);
    version->flags = FontQuad::ALIGN_RIGHT | FontQuad::ALIGN_BOTTOM;
    version->bShadow = false;
    version->bAutoDelete = false;
    addTail(version);
    scroller = new CreditsScroller();
    // The scroller is filled before it is added to the screen.
    scroller->fillCredits();
    addTail(scroller);
}

ContextCredits::~ContextCredits() = default;

void ContextCredits::activate(bool bFirst) {
    MenuScreen::activate(bFirst);
    // Logged on the first activation only, not when the screen becomes the top again.
    if (bFirst) QEL_LOG(L"Credits rolling.");
}
