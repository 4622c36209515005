// MenuItem: hover from the pointer of the context being ticked, highlight and squash over a
// quarter of a second, the caption placed by its location and drawn with an optional shadow.
#include "MenuItem.h"

#include <algorithm>
#include <cmath>

#include "BoxSkin.h"
#include "Context.h"
#include "ErrorManager.h"
#include "FontQuad.h"
#include "Global.h"
#include "Language.h"
#include "MenuScreen.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "Quad.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "Texture.h"

namespace {
// Black with alpha 0x40 in the top byte, the same layout the highlight fade writes into.
constexpr UColor kShadowColour = 0x40000000u;
constexpr UColor kMenuItemHintShadowColour = 0x80000000u;
// Without a graphics object, low detail is assumed and frame shadows are not drawn.
bool highDetail() { return theEngine->graphics && theEngine->graphics->bHighDetail; }
int32_t halfScreenHeight() {
    // Falls back to the input's screen height when there is no graphics object.
    return (theEngine->graphics ? theEngine->graphics->screenHeight : QelInput::getScreenHeight()) / 2;
}
}  // namespace

MenuItem::MenuItem(const UString& caption_, const UString& hint_, float x, float y, float depth)
    : caption(caption_), hint(hint_) {
    captionLocation = CAPTION_START;
    if (theApplication) {
        // Drawable scales below 0.5 use the small font; with no application, font stays null and
        // captions are not drawn.
        const bool small = theEngine->graphics && theEngine->graphics->getDrawableScale().x < 0.5f;
        font = small ? theApplication->fontSmall : theApplication->fontMedium;
    }
    // Reading order 1 mirrors the item about the screen's vertical centre line.
    if (languageReadingOrder() == 1) x = -x;
    bHasInvXform = true;
    position = Vector(x, y, depth);
    // The highlight frame is a separate renderable and is kept at the item's position by every
    // call that moves the item.
    highlightFrame.position = position;
    setFrameSkin(static_cast<Texture*>(theEngine->resourceManager->find(L"gui-game-editbox", true)), 25, 0, 0, 25);
    setWidth(256);
}

MenuItem::~MenuItem() {
    if (highlightFrame.bOwnsSkin) delete highlightFrame.pSkin;
    highlightFrame.pSkin = nullptr;
}

void MenuItem::setFrameSkin(Texture* texture, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    texture->ensureLoaded();
    auto makeBox = [&](size_t index) {
        // The skin index is clamped to the last skin, so a texture with one skin serves as both
        // the frame and the highlight.
        BoxSkin* box = new BoxSkin(static_cast<Quad*>(texture->skins.at(std::min(index, texture->skins.size() - 1))));
        box->setBorders(left, top, bottom, right);
        return box;
    };
    // Owned skins from an earlier call are deleted before replacement.
    if (bOwnsSkin) delete pSkin;
    if (highlightFrame.bOwnsSkin) delete highlightFrame.pSkin;
    pSkin = makeBox(0);
    bOwnsSkin = true;
    highlightFrame.pSkin = makeBox(1);
    highlightFrame.bOwnsSkin = true;
    updateVisuals();
    highlightFrame.updateVisuals();
}

void MenuItem::setWidth(int32_t width) {
    static_cast<BoxSkin*>(pSkin)->setSize(static_cast<float>(width), -1.0f);
    static_cast<BoxSkin*>(highlightFrame.pSkin)->setSize(static_cast<float>(width), -1.0f);
    updateVisuals();
    highlightFrame.updateVisuals();
}

void MenuItem::setPosition(float x, float y, float depth) {
    position = Vector(x, y, depth);
    highlightFrame.position = position;
    updateVisuals();
    highlightFrame.updateVisuals();
}

float MenuItem::frameWidth() const { return pSkin ? pSkin->width : 0.0f; }
float MenuItem::frameHeight() const { return pSkin ? pSkin->height : 0.0f; }

bool MenuItem::takeClicked() {
    const bool clicked = bClicked != 0;
    bClicked = 0;
    return clicked;
}

void MenuItem::mouseClick() {
    bClicked = 1;
    static_cast<Sound*>(theEngine->resourceManager->find(L"mouseClick", true))->play();
}

void MenuItem::renderValue(float, float, float) {}

Vector MenuItem::getPointerTarget(int32_t index) {
    // Only index 0 is a target, and it lies a quarter of the frame height below the centre.
    if (index != 0) return kNoTarget;
    return worldToPointer(Vector(position.x, position.y - frameHeight() / 4.0f, position.z));
}

void MenuItem::tick(double total, double dt) {
    QelBase::tick(total, dt);
    QelInput* in = theEngine->input;
    Context* context = theEngine->currentContext;
    const Vector pointer = context ? context->mousePosition : Vector();
    // The pointer is taken from the context being ticked and converted to unscaled item units. The
    // hit box is half-open; for example, a 256-wide frame takes local x from -128 up to, but not
    // including, 128.
    const Vector local = (pointer - position) * (1.0f / baseScale);
    const float w = frameWidth(), h = frameHeight();
    const bool inside = local.x >= -w / 2 && local.x < w / 2 && local.y >= -h / 2 && local.y < h / 2;
    bHovered = inside || bAlwaysHovered;

    if (!in || in->inputMode == QelInput::MODE_MOUSE) {
        // With the mouse, the highlight moves by 4 per second, so a full fade in or out takes a
        // quarter of a second. In other input modes it is on only while the item is hovered and
        // button 0 is pressed.
        highlight = std::clamp(highlight + (bHovered ? 4.0 : -4.0) * dt, 0.0, 1.0);
    } else {
        highlight = bHovered && in->isButtonPressed(0) ? 1.0 : 0.0;
    }
    pulse = std::max(0.0f, static_cast<float>(pulse - 4.0 * dt));
    // Any button held while hovering restarts the squash, including on every frame it stays held.
    // A pulse of 1 decays to 0 in a quarter of a second.
    if (bHovered && !bDisabled && in && in->isAnyButtonDown()) pulse = 1.0f;

    // The squash runs one sine period as the pulse falls. At pulse 0.75, s = 1.1125; at 0.25, s =
    // 0.9625; at 1 and 0, s = 1. X is multiplied by s and Y divided by it.
    const float s = static_cast<float>(1.0 + pulse * 0.15 * std::sin(-2.0 * M_PI * pulse));
    const Vector newScale(baseScale * s, baseScale / s, 1.0f);
    // Visuals are rebuilt only when the scale actually changes.
    if (newScale != scale) {
        scale = newScale;
        updateVisuals();
    }
    if (bDisabled) {
        captionColour = disabledColour;
    } else {
        lerpColor(captionColour, normalColour, hoverColour, static_cast<float>(highlight));
    }
}

void MenuItem::drawLocalText(FontQuad* textFont, int32_t flags, const UString& text, const Vector& local,
                             float textScale, UColor colour, bool shadowed) {
    if (!textFont || text.empty()) return;
    Renderable placement;
    placement.rotation = rotation;
    placement.scale = scale * textScale;
    placement.setOneOffPlacement(colour, local2world(local));
    if (shadowed) textFont->drawTextShadowed(&placement, flags, text, kShadowColour, Vector(0.0f, -4.0f, 0.0f));
    else textFont->drawText(&placement, flags, text);
}

void MenuItem::render() {
    if (bHidden) return;
    const float w = frameWidth(), h = frameHeight();
    Vector local;
    int32_t flags = 0;
    float textScale = 1.0f;
    switch (captionLocation) {
        // Side and above placements leave a 5-unit gap from the frame edge; only the inside
        // caption is shrunk to fit.
        case CAPTION_LEFT: local = Vector(-w / 2 - 5, 0, 0); flags = 0x18; break;
        case CAPTION_INSIDE: local = Vector(0, 0, 0); flags = 0x14; textScale = getCaptionFitScale(caption); break;
        case CAPTION_RIGHT: local = Vector(w / 2 + 5, 0, 0); flags = 0x12; break;
        case CAPTION_ABOVE: local = Vector(0, h / 2 + 5, 0); flags = 0x24; break;
        default: QEL_ERROR(L"Invalid caption location.");
    }
    if (bShadowed && highDetail() && pSkin) {
        Renderable shadow;
        shadow.pSkin = pSkin;
        shadow.rotation = rotation;
        shadow.scale = scale;
        // The shadow reuses the frame's skin, drawn 4 units lower, before the frame so that the
        // frame covers it.
        shadow.setOneOffPlacement(kShadowColour, position + Vector(0.0f, -4.0f, 0.0f));
        shadow.render();
        shadow.pSkin = nullptr;
    }
    Renderable::render();
    if (!bDisabled && highlight > 0.0) {
        highlightFrame.scale = scale;
        // Only the alpha byte of the highlight frame's colour is replaced. For example, a
        // highlight of 0.5 gives alpha 127 over the frame's existing RGB.
        highlightFrame.color = (highlightFrame.color & 0x00ffffffu) |
                               (static_cast<UColor>(std::clamp(highlight, 0.0, 1.0) * 255.0) << 24);
        highlightFrame.updateVisuals();
        highlightFrame.render();
    }
    renderValue(position.x, position.y, position.z);
    if (bHovered && !bDisabled && theApplication && theApplication->fontSmall && !hint.empty())
        theApplication->fontSmall->drawTextShadowedAt(0xffffffffu, 0x24, hint, kMenuItemHintShadowColour,
                                                      Vector(0.0f, static_cast<float>(2 - halfScreenHeight()), 0.0f),
                                                      Vector(0.0f, -1.0f, 0.0f));
    // The caption is drawn last so that it sits above the frames and the value. The shadow is
    // dropped when the item is disabled.
    drawLocalText(font, flags, caption, local, textScale, captionColour, bShadowed && !bDisabled);
}

float MenuItem::getCaptionFitScale(const UString& text) {
    if (!font) return 1.0f;
    float tw = 0.0f, th = 0.0f;
    font->measureText(text, false, nullptr, tw, th);
    // The available room is the frame width minus its height. For example, a 256×50 frame leaves
    // 206, so a text 300 wide is drawn at about 0.69 scale. Rooms below 11 never shrink the text.
    const int32_t room = static_cast<int32_t>(frameWidth() - frameHeight());
    if (room >= 11 && tw > static_cast<float>(room)) return static_cast<float>(room) / tw;
    return 1.0f;
}
