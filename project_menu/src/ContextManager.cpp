// ContextManager: stack upkeep, the two layers over the top screen and the generic closing rules.
#include "ContextManager.h"

#include <cwchar>
#include <typeinfo>

#include "DialogScreen.h"
#include "EventManager.h"
#include "FontQuad.h"
#include "Global.h"
#include "HyperspaceRing.h"
#include "KeyCodes.h"
#include "Language.h"
#include "Logger.h"
#include "MenuScreen.h"
#include "MousePointer.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "TextIds.h"
#include "TextUtils.h"
#include "TimeKeeper.h"

QEL_IMPLEMENT_NAMED_CLASS(ContextManager, 0xb4734c80, Context::staticClass(), (qelFactory<ContextManager, BasicLink>))

namespace {

// The frame-rate text is taken afresh eight times a second: a steadier figure to read, and fewer
// glyphs to build.
constexpr double kFrameRateRefresh = 0.125;
// Right-aligned at its point and drawn glyph by glyph: a figure that changes every refresh would
// only fill the font's text cache.
constexpr int32_t kFrameRateFlags = FontQuad::ALIGN_RIGHT | FontQuad::DRAW_NO_CACHE;

bool newlyPressed(int32_t code) {
    const QelInput* in = theEngine->input;
    return in && KeyCodes::isValid(code) && code > 0 && in->keys[code] && !in->previousKeys[code];
}

// Fire closes splash screens with whatever the players bound to it: both players' fire keys, then
// both pads' fire buttons, as the settings hold them now.
bool firePressed() {
    if (!theApplication) return false;
    const GameConfiguration& c = theApplication->configuration;
    for (const int32_t code : {c.keyFire[0], c.keyFire[1], c.joyFire[0], c.joyFire[1]})
        if (newlyPressed(code)) return true;
    return false;
}

void releaseCapture() {
    if (theEngine->eventManager) theEngine->eventManager->setCapture(nullptr);
}

}  // namespace

ContextManager::ContextManager() {
    pointerLayer = new Context();
    mousePointer = new MousePointer();
    pointerLayer->addTail(mousePointer);
    ringLayer = new Context();
    hyperspaceRing = new HyperspaceRing();
    ringLayer->addTail(hyperspaceRing);
}

ContextManager::~ContextManager() {
    delete pointerLayer;
    pointerLayer = nullptr;
    delete ringLayer;
    ringLayer = nullptr;
    mousePointer = nullptr;
    hyperspaceRing = nullptr;
    // Screens still on the stack (at shut-down or a restart) run their destructors, top first.
    // Quitting leaves a page as Back would: what it holds is applied before the settings are saved.
    activeScreen = topScreen = nullptr;
    while (Context* top = getTop()) {
        remove(top);
        if (MenuScreen* page = dynamic_cast<MenuScreen*>(top)) page->applyChoices();
        top->destroy();
    }
}

void ContextManager::push(Context* screen) {
    screen->bDone = 0;
    addTail(screen);
}

void ContextManager::resetForNewTop() {
    releaseCapture();
    if (hyperspaceRing) hyperspaceRing->targetProgress = 0.0f;
}

Context* ContextManager::getTop() const { return static_cast<Context*>(lastChild); }

QelBase* ContextManager::pick(int32_t& skip) {
    Context* top = getTop();
    return top ? top->pick(skip) : nullptr;
}

bool ContextManager::popClosedScreens() {
    for (;;) {
        Context* top = getTop();
        if (!top) {
            bQuit = true;
            return false;
        }
        if (!top->bDone) return true;
        remove(top);
        top->deactivate(true);
        releaseCapture();
        if (top == activeScreen) activeScreen = nullptr;
        if (top == topScreen) topScreen = nullptr;
        if (top->bDeleteOnClose) top->destroy();
    }
}

void ContextManager::activateTop(Context* top) {
    if (top == activeScreen) return;
    if (activeScreen) activeScreen->deactivate(false);
    releaseCapture();
    const bool first = top->bFirstActivation != 0;
    // Which screen the keys now reach: the log tells where a player (or a test) stands.
    QEL_LOG(L"Screen on top: %s", typeNameOf(typeid(*top)).c_str());
    top->activate(first);
    top->bFirstActivation = 0;
    resetForNewTop();
    activeScreen = top;
}

void ContextManager::handleEscape(Context* top) {
    if (!top->bCloseOnEscape || !newlyPressed(DIK_ESCAPE)) return;
    if (!top->bConfirmEscape) {
        top->bDone = 1;
        return;
    }
    DialogScreen* dialog = new DialogScreen();
    dialog->message = theEngine->language->getText(TXT_CONFIRM);
    dialog->firstLabel = theEngine->language->getText(TXT_YES);
    dialog->secondLabel = theEngine->language->getText(TXT_NO);
    dialog->pAnswer = &escapeAnswer;
    dialog->layout();
    dialog->bDone = 0;
    addTail(dialog);
}

void ContextManager::handleFire(Context* top) {
    if (!top->bCloseOnKeys) return;
    if (firePressed() || (theEngine->input && theEngine->input->isAnyButtonDown())) top->bDone = 1;
}

void ContextManager::tickContents(double, double) {
    if (!popClosedScreens()) return;
    Context* top = getTop();
    topScreen = top;
    activateTop(top);
    pointerLayer->tickFrame();
    ringLayer->tickFrame();
    top->tickFrame();
    handleEscape(top);
    handleFire(top);
    if (escapeAnswer == 0) {
        if (Context* beneath = static_cast<Context*>(top->prev)) beneath->bDone = 1;
        escapeAnswer = -1;
    }
}

void ContextManager::renderContents() {
    if (!topScreen || !getTop()) return;
    topScreen->renderFrame();
    if (topScreen->bShowPointer && theEngine->bHasFocus) pointerLayer->renderFrame();
    ringLayer->renderFrame();
    renderFrameRate();
}

void ContextManager::renderFrameRate() {
    if (topScreen->bHideFrameRate || !theApplication || !theApplication->configuration.bShowFps) return;
    const double now = theEngine->timeKeeper ? theEngine->timeKeeper->getTime() : 0.0;
    if (now > nextFrameRateUpdate) {
        nextFrameRateUpdate = now + kFrameRateRefresh;
        shownFrameRate = static_cast<float>(theEngine->fps);
    }
    FontQuad* font = theApplication->fontSmall;
    const QelGraphics* graphics = theEngine->graphics;
    if (!font || !graphics) return;
    wchar_t text[32];
    std::swprintf(text, 32, L"%.1lf", static_cast<double>(shownFrameRate));
    // Two pixels inside the top-right corner of the stack's camera, whose origin is the screen's centre.
    const Vector corner(static_cast<float>(graphics->screenWidth / 2 - 2),
                        static_cast<float>(graphics->screenHeight / 2 - 2), 0.0f);
    font->drawTextAt(0xffffffffu, kFrameRateFlags, text, corner);
}
