// PlayerGreeting: the greeting text, its hover box, and the two screens it opens.
#include "PlayerGreeting.h"

#include "Context.h"
#include "ContextManager.h"
#include "ContextNameEntry.h"
#include "ContextPlayers.h"
#include "FontQuad.h"
#include "Global.h"
#include "Language.h"
#include "Qel.h"
#include "QelInput.h"
#include "TextIds.h"
#include "TextLabel.h"

namespace {
constexpr UColor kPlayerGreetingWhite = 0xffffffffu;
constexpr UColor kGreen = 0xff00ff80u;      // 128, 255, 0
constexpr UColor kPlayerGreetingHintColour = 0xff008040u; // 64, 128, 0
}  // namespace

PlayerGreeting::PlayerGreeting() {
    bSelectable = 0;
    FontQuad* medium = theApplication ? theApplication->fontMedium : nullptr;
    FontQuad* small = theApplication ? theApplication->fontSmall : nullptr;
    // The greeting sits at y 35, and its colour is set on every tick. The hint sits below it at y
    // 5.
    greetingLabel = new TextLabel(L"", medium, 0x00000000u, 0.0f, 35.0f, 0.0f);
    greetingLabel->bShadow = false;
    greetingLabel->bAutoDelete = false;
    addTail(greetingLabel);
    hintLabel = new TextLabel(L"", small, kPlayerGreetingHintColour, 0.0f, 5.0f, 0.0f);
    hintLabel->bShadow = false;
    hintLabel->bAutoDelete = false;
    addTail(hintLabel);
    // The hint is filled here and again on every change of input mode.
    updateHint();
}

PlayerGreeting::~PlayerGreeting() = default;

void PlayerGreeting::updateHint() {
    // This input knows no touch mode, whose hint would be TXT_IOS_CLICKTOCHANGEPLAYERS.
    hintLabel->text = theEngine->language->getText(TXT_CLICKTOCHANGEPLAYERS);
}

void PlayerGreeting::onInputModeChange() {
    // The base reacts first, then the hint text is refreshed.
    SelectableRenderable::onInputModeChange();
    updateHint();
}

void PlayerGreeting::tick(double total, double dt) {
    if (!theApplication) return;
    ProfileManager& profiles = theApplication->profileManager;
    // The greeting is rebuilt on every tick from the current profile's name, formatted into
    // TXT_HELLO.
    const UString name = profiles.getProfileName(profiles.currentProfile);
    greetingLabel->text = formatString(theEngine->language->getText(TXT_HELLO), name.c_str());
    // Children tick after their text is set, so they render the new greeting.
    QelBase::tick(total, dt);

    const Context* context = theEngine->currentContext;
    const Vector pointer = context ? context->mousePosition : Vector();
    const float top = greetingLabel->position.y;
    // The hover box spans x from -100 up to but not including 100, and y above top - 36 up to top.
    // With top at 35, y runs from just above -1 to 35.
    const bool hovered = pointer.x >= -kHoverHalfWidth && pointer.x < kHoverHalfWidth && pointer.y > top - kHoverHeight &&
                         pointer.y <= top;
    greetingLabel->color = hovered ? kPlayerGreetingWhite : kGreen;

    ContextManager* stack = theApplication->contextManager;
    const QelInput* in = theEngine->input;
    // On any tick where the pointer is in the box and any button is down, the players screen is
    // pushed.
    if (hovered && in && in->isAnyButtonDown() && stack) stack->push(new ContextPlayers());
    // While the current profile has no name, every tick sets the settings flag and pushes a name
    // entry. Once a name exists, the flag is cleared.
    if (!profiles.hasName(profiles.currentProfile)) {
        theApplication->configuration.bNeedPlayerName = 1;
        if (stack) stack->push(new ContextNameEntry(0));
    } else {
        theApplication->configuration.bNeedPlayerName = 0;
    }
}

void PlayerGreeting::render() { QelBase::render(); }

Vector PlayerGreeting::getPointerTarget(int32_t index) {
    // Only index 0 exists; every other index has no target.
    if (index != 0) return kNoTarget;
    FontQuad* medium = theApplication ? theApplication->fontMedium : nullptr;
    // The target lies half a line left of the greeting's origin. The half uses integer division,
    // so a height of 25 gives 12.
    const float halfLine = medium ? static_cast<float>(medium->fontHeight / 2) : 0.0f;
    return worldToPointer(Vector(greetingLabel->position.x - halfLine, greetingLabel->position.y, 0.0f));
}
