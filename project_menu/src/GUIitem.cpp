// GUIitem: the theme decides the frames; the item sizes them, fades the caption colour at four
// per second, and picks the frame for the disabled and pressed looks each render.
#include "GUIitem.h"

#include <algorithm>

#include "BoxSkin.h"
#include "ErrorManager.h"
#include "FontQuad.h"
#include "GUItheme.h"
#include "Global.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "Quad.h"
#include "Texture.h"

namespace {
constexpr UColor kHintColour = 0xffffffffu;
constexpr UColor kHintShadowColour = 0xff000000u;
constexpr int32_t kHintFlags = 0x24;
// Width limit for captions outside the frame and for the centred inside caption; only the three
// edge-aligned inside locations are held to the frame's inner width.
constexpr int32_t kNoWidthLimit = 9999;

// Prefers the graphics device's screen height, falling back to the input layer's.
int32_t screenHeight() {
    return theEngine->graphics ? theEngine->graphics->screenHeight : QelInput::getScreenHeight();
}
}  // namespace

// The font is taken from the theme only here; applyTheme later restyles the frames but keeps this
// font.
GUIitem::GUIitem(GUItheme* theme_, uint32_t style) : theme(theme_) {
    bHasInvXform = true;
    font = theme->font;
    takeThemeFrame(style);
}

GUIitem::~GUIitem() {
    if (!bOwnsSkin) pSkin = nullptr;
    deleteFrames();
}

void GUIitem::deleteFrames() {
    if (pSkin == frameNormal || pSkin == framePressed || pSkin == frameDisabled) pSkin = nullptr;
    delete frameNormal;
    delete framePressed;
    delete frameDisabled;
    frameNormal = framePressed = frameDisabled = nullptr;
}

void GUIitem::takeThemeFrame(uint32_t style) {
    // The theme's margin and borders are copied before setStyle, because setStyle may widen them
    // for this item alone (thick frame, tabs) and setFrameTexture reads borders when it builds the
    // frames.
    frameWidth = theme->frameWidth;
    std::copy(theme->borders, theme->borders + 4, borders);
    theme->setStyle(this, style);
    sizeFrames();
}

void GUIitem::applyTheme(uint32_t style) { takeThemeFrame(style); }

// Each frame wraps the content with frameWidth on every side: size 100 by 20 with frameWidth 1
// gives frames of 102 by 22. Frames are made and deleted three at a time, so testing frameNormal
// covers all three.
void GUIitem::sizeFrames() {
    if (!frameNormal) return;
    const float w = static_cast<float>(size[0] + 2 * frameWidth);
    const float h = static_cast<float>(size[1] + 2 * frameWidth);
    for (BoxSkin* frame : {frameNormal, framePressed, frameDisabled}) frame->setSize(w, h);
    updateVisuals();
}

void GUIitem::setSize(int32_t width, int32_t height) {
    size[0] = width;
    size[1] = height;
    sizeFrames();
}

void GUIitem::setTexts(const UString& newCaption, const UString& newHint, const UString& newDisabledHint) {
    caption = newCaption;
    hint = newHint;
    disabledHint = newDisabledHint;
}

void GUIitem::setFrameTexture(Texture* texture) {
    deleteFrames();
    texture->ensureLoaded();
    if (texture->skins.size() < 3) QEL_ERROR(L"A frame texture needs three skins.");
    auto makeFrame = [&](size_t index) {
        BoxSkin* box = new BoxSkin(static_cast<Quad*>(texture->skins[index]));
        box->setBorders(borders[0], borders[1], borders[3], borders[2]);
        return box;
    };
    frameNormal = makeFrame(1);
    frameDisabled = makeFrame(0);
    framePressed = makeFrame(2);
    // The frames are owned through the three frame fields, not through pSkin, so the destructor
    // must not treat pSkin as the item's own.
    bOwnsSkin = false;
    pSkin = frameNormal;
    updateVisuals();
}

BoxSkin* GUIitem::currentFrame() const {
    if (isDisabledInHierarchy()) return frameDisabled;
    if (isCaptured()) return framePressed;
    return frameNormal;
}

void GUIitem::tick(double total, double dt) {
    QelBase::tick(total, dt);
    bHovered = isUnderMouse() ? 1 : 0;
    // highlight moves toward 1 while hovered and toward 0 otherwise at 4 per second, a full fade
    // in a quarter second; at 60 frames per second each frame adds about 0.067.
    highlight = std::clamp(highlight + (bHovered ? 4.0 : -4.0) * dt, 0.0, 1.0);
    // A disabled item takes the disabled colour at once, but highlight keeps moving, so the fade
    // resumes from its current point when the item is enabled again.
    if (isDisabledInHierarchy()) currentColour = disabledColour;
    else lerpColor(currentColour, captionColour, hoverColour, static_cast<float>(highlight));
}

void GUIitem::captionPlacement(Vector& where, int32_t& flags, int32_t& widthLimit) const {
    const BoxSkin* frame = currentFrame();
    // Without frames the panel's own extent stands in for the frame's.
    const float w = frame ? frame->width : static_cast<float>(size[0] + 2 * frameWidth);
    const float h = frame ? frame->height : static_cast<float>(size[1] + 2 * frameWidth);
    const float s = static_cast<float>(theme->captionSpacing);
    const int32_t inner = size[0] - 2 * theme->captionSpacing;
    // Offsets are from the item's centre: with a 102-wide frame and spacing 3, CAPTION_LEFT gives
    // x = -51 - 3 = -54 and CAPTION_INSIDE_LEFT gives 3 - 51 = -48, limited to size[0] - 6.
    switch (captionLocation) {
        case CAPTION_LEFT: where = Vector(-w / 2 - s, 0, 0); flags = 0x18; widthLimit = kNoWidthLimit; break;
        case CAPTION_INSIDE: where = Vector(0, 0, 0); flags = 0x14; widthLimit = kNoWidthLimit; break;
        case CAPTION_RIGHT: where = Vector(w / 2 + s, 0, 0); flags = 0x12; widthLimit = kNoWidthLimit; break;
        case CAPTION_ABOVE: where = Vector(0, h / 2 + s, 0); flags = 0x24; widthLimit = kNoWidthLimit; break;
        case CAPTION_INSIDE_LEFT: where = Vector(s - w / 2, 0, 0); flags = 0x12; widthLimit = inner; break;
        case CAPTION_INSIDE_RIGHT: where = Vector(w / 2 - s, 0, 0); flags = 0x18; widthLimit = inner; break;
        case CAPTION_INSIDE_TOP: where = Vector(0, h / 2 - s, 0); flags = 5; widthLimit = inner; break;
        default: QEL_ERROR(L"Invalid caption location.");
    }
}

void GUIitem::render() {
    if (bHidden) return;
    BoxSkin* frame = currentFrame();
    // The frame follows the disabled and pressed state on each render; updateVisuals runs only
    // when the shown skin changes.
    if (frame && frame != pSkin) {
        pSkin = frame;
        updateVisuals();
    }
    if (pSkin) Renderable::render();
    if (bHovered && theApplication && theApplication->fontSmall) {
        // The hint is centred near the screen's bottom: on a 600-high screen y = 4 - 300 = -296.
        // Disabled items show disabledHint instead, and the shadowed hint is drawn only in high
        // detail.
        const Vector at(0.0f, static_cast<float>(4 - screenHeight() / 2), 0.0f);
        if (isDisabledInHierarchy()) {
            theApplication->fontSmall->drawTextAt(kHintColour, kHintFlags, disabledHint, at);
        } else if (theEngine->graphics && theEngine->graphics->bHighDetail) {
            theApplication->fontSmall->drawTextShadowedAt(kHintColour, kHintFlags, hint, kHintShadowColour, at,
                                                          Vector(0.0f, -1.0f, 0.0f));
        } else {
            theApplication->fontSmall->drawTextAt(kHintColour, kHintFlags, hint, at);
        }
    }
    if (!caption.empty()) {
        Vector where;
        int32_t flags = 0, widthLimit = 0;
        captionPlacement(where, flags, widthLimit);
        if (font) {
            // A temporary Renderable carries the caption colour and the item's Xform as its
            // post-transform, so the caption's position is applied relative to the item.
            Renderable placement;
            placement.color = currentColour;
            placement.postXform = Xform;
            placement.position = where;
            placement.bSkipVisibility = 1;
            placement.updateVisuals();
            font->drawTextEllipsis(&placement, flags, caption, widthLimit);
        }
    }
    QelBase::render();
}

void GUIitem::updateVisuals() {
    Renderable::updateVisuals();
    // Children move with the panel.
    for (BasicLink* link = firstChild; link; link = link->next) {
        if (link->bMarkedForDeletion) continue;
        if (Renderable* r = dynamic_cast<Renderable*>(link)) r->setPostXform(Xform);
    }
}

void GUIitem::addChild(QelBase* child) {
    Renderable::addChild(child);
    if (Renderable* r = dynamic_cast<Renderable*>(child)) r->setPostXform(Xform);
}
