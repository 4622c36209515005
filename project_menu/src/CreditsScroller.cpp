// CreditsScroller: the rows, their motion and fades, and the credits script.
#include "CreditsScroller.h"

#include <algorithm>

#include "Camera.h"
#include "FontQuad.h"
#include "Global.h"
#include "Language.h"
#include "MenuScreen.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "TextIds.h"
#include "TextLabel.h"

namespace {
constexpr int32_t kScrollerCentred = FontQuad::ALIGN_CENTER_X | FontQuad::ALIGN_CENTER_Y;
constexpr int32_t kScrollerLeft = FontQuad::ALIGN_CENTER_Y;
// Falls back to the input's screen height when there is no graphics object.
int32_t scrollerScreenHeight() {
    return theEngine->graphics ? theEngine->graphics->screenHeight : QelInput::getScreenHeight();
}
// The row height is that of "A". Without a font it is 0, so every row lands on the same y.
float fontHeight(FontQuad* font) {
    if (!font) return 0.0f;
    float w = 0.0f, h = 0.0f;
    font->measureText(L"A", false, nullptr, w, h);
    return h;
}
UString scrollerText(int32_t id) { return theEngine->language ? theEngine->language->getText(id) : UString(); }
bool highDetail() { return !theApplication || theApplication->configuration.detail > 0; }
}  // namespace

// For a 480-high screen, half is 240. The camera looks at y = -240 and the first row starts at
// -208. Later rows step downward from there.
CreditsScroller::CreditsScroller() {
    bDeleteOnClose = 1;
    const int32_t half = scrollerScreenHeight() / 2;
    nextRowY = static_cast<float>(32 - half);
    camera->position.y = static_cast<float>(-half);
    camera->target.y = static_cast<float>(-half);
    rows = new QelBase();
    addTail(rows);
}

CreditsScroller::~CreditsScroller() = default;

TextLabel* CreditsScroller::makeLabel(const UString& text, bool large, UColor colour, float x, float depth,
                                      int32_t flags) {
    FontQuad* font = theApplication ? (large ? theApplication->fontLarge : theApplication->fontMedium) : nullptr;
    TextLabel* label = new TextLabel(text, font, colour, x, nextRowY, depth);
    label->flags = flags;
    rows->addTail(label);
    return label;
}

void CreditsScroller::addTitle(const UString& text) {
    // Three identical labels at depths 10, 5 and 0 layer the title.
    makeLabel(text, true, 0xffc0c0c0u, 0.0f, 10.0f, kScrollerCentred);
    makeLabel(text, true, 0xff808080u, 0.0f, 5.0f, kScrollerCentred);
    makeLabel(text, true, 0xffffffffu, 0.0f, 0.0f, kScrollerCentred)->bShadow = false;
    // The next row moves down 1.15 font heights. For example, a height of 32 gives 36.8.
    nextRowY = static_cast<float>(nextRowY - 1.15 * fontHeight(theApplication ? theApplication->fontLarge : nullptr));
}

void CreditsScroller::addLine(const UString& caption, const UString& name) {
    if (highDetail()) addText(caption, name, 0xff808080u, 5.0f);
    addText(caption, name, 0xffffffffu, 0.0f);
    nextRowY = static_cast<float>(nextRowY - 1.15 * fontHeight(theApplication ? theApplication->fontMedium : nullptr));
}

void CreditsScroller::addText(UString caption, UString name, UColor colour, float depth) {
    TextLabel* label = nullptr;
    if (name.empty()) {
        label = makeLabel(caption, false, colour, 0.0f, depth, kScrollerCentred);
    } else {
        // For a non-zero reading order the two strings trade sides.
        if (languageReadingOrder() != 0) std::swap(caption, name);
        float w = 0.0f, h = 0.0f;
        if (theApplication && theApplication->fontMedium)
            theApplication->fontMedium->measureText(caption + L"   ", false, nullptr, w, h);
        // The label starts at -w, where w is the width of the caption plus three spaces. The
        // six-space gap therefore straddles the centre line, with the caption ending before it and
        // the name starting after it. For example, w = 120 starts the label at x = -120.
        label = makeLabel(caption + L"      " + name, false, colour, -w, depth, kScrollerLeft);
    }
    label->bShadow = false;
}

int32_t CreditsScroller::rowAlpha(float y, float top, float bottom) {
    double fraction = 1.0;
    // Within 128 units of the top, alpha runs from 1 at top - 128 down to 0 at the top. Near the
    // bottom it runs from 0 at bottom + 32 up to 1 at bottom + 160. For example, top = 240 and y =
    // 176 give 0.5, which becomes 127.
    if (y > top - 128.0f) fraction = std::clamp((y - top) / -128.0, 0.0, 1.0);
    else if (y < bottom + 160.0f) fraction = std::clamp((y - (bottom + 32.0)) / 128.0, 0.0, 1.0);
    return static_cast<int32_t>(255.0 * fraction);
}

void CreditsScroller::tickContents(double total, double dt) {
    Context::tickContents(total, dt);
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    camera->getVisibleRect(0.0f, camera->position.x, camera->position.y, camera->position.z, left, top, right, bottom);
    // Swapped so that top is the larger y, whichever way the camera reports it.
    if (top < bottom) std::swap(top, bottom);
    const float dx = static_cast<float>(dt * velocityX), dy = static_cast<float>(dt * velocityY);
    const float dz = static_cast<float>(dt * depthVelocity);
    for (BasicLink* link = rows->firstChild; link; link = link->next) {
        if (!link->isActive()) continue;
        Renderable* label = static_cast<Renderable*>(link);
        label->position = label->position + Vector(dx, dy, dz);
        label->updateVisuals();
        const float y = label->position.y;
        const int32_t alpha = rowAlpha(y, top, bottom);
        // Keeps the RGB bytes and replaces only the top (alpha) byte.
        label->color = (label->color & 0x00ffffffu) | (static_cast<UColor>(alpha) << 24);
        label->bHidden = alpha == 0;
        // A row is deleted 64 units after it passes the top edge, once it is fully faded.
        if (y - 64.0f > top) label->bMarkedForDeletion = 1;
    }
}

void CreditsScroller::fillCredits() {
    addTitle(scrollerText(TXT_VEXALUNE));
    addLine(scrollerText(TXT_ZORVALECAPS), L"");
    addLine(L"", L"");
    addLine(scrollerText(TXT_COPYRIGHT), L"");
    addLine(L"", L"");
    // The name is a single space rather than empty, so the caption takes the left-of-centre layout
    // like the rows below it instead of being centred.
    addLine(scrollerText(TXT_CREDITS1A1), L" ");
    addLine(scrollerText(TXT_CREDITS1A2), L" ");
    addLine(scrollerText(TXT_CREDITS1A3), scrollerText(TXT_CREDITS1B));
    addLine(scrollerText(TXT_CREDITS2A), scrollerText(TXT_CREDITS2B1));
    addLine(scrollerText(TXT_CREDITS3A), scrollerText(TXT_CREDITS3B));
    addLine(scrollerText(TXT_CREDITS4A), scrollerText(TXT_CREDITS4B));
    for (int32_t i = 1; i <= 20; ++i) {
        const UString name = scrollerText(TXT_CREDITS5B1 + i - 1);
        // "--" marks a free slot: no row and no gap.
        if (name.empty() || name == L"--") continue;
        // Only the first slot carries the caption. Skipped slots don't move later names up into
        // its place.
        addLine(i == 1 ? scrollerText(TXT_CREDITS5A) : UString(), name);
    }
    addLine(scrollerText(TXT_CREDITS10A), scrollerText(TXT_CREDITS10B00));
    // These names have empty captions, so each starts just right of the centre line, under the
    // first name.
    for (int32_t i = 1; i <= 131; ++i) addLine(L"", scrollerText(TXT_CREDITS10B00 + i));
}
