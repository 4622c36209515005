// MedalItem: the stacked pictures as children that follow the item, the hover fade and scale,
// the name and description while hovered and the count below a medal won more than once.
#include "MedalItem.h"

#include <algorithm>
#include <cmath>

#include "FontQuad.h"
#include "GameText.h"
#include "Global.h"
#include "ProfileData.h"
#include "Qel.h"
#include "Context.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "Skin.h"
#include "ResourceManager.h"
#include "Texture.h"

namespace {

// Each of the four 8-bit channels is blended on its own and truncated. From 0xffffffff to
// 0x80000000 at f = 0.5, alpha gives 255 + (128 - 255) * 0.5 = 191.5, so 0xbf, and each colour
// channel 127.5, so 0x7f: the result is 0xbf7f7f7f.
UColor medalFade(UColor from, UColor to, float f) {
    UColor out = 0;
    for (int32_t shift = 0; shift < 32; shift += 8) {
        const float a = static_cast<float>((from >> shift) & 0xffu), b = static_cast<float>((to >> shift) & 0xffu);
        out |= static_cast<UColor>(static_cast<uint32_t>(a + (b - a) * f) & 0xffu) << shift;
    }
    return out;
}

Renderable* pictureAt(Skin* skin, Vector offset, float scale, UColor colour) {
    Renderable* r = new Renderable();
    const Vector s(scale, scale, 1.0f);
    r->setTransform(skin, &offset, nullptr, &s, nullptr);
    r->color = colour;
    return r;
}

}  // namespace

MedalItem::MedalItem(int32_t medalIndex_, int32_t count_, float x, float y, float depth)
    : medalIndex(medalIndex_), count(count_) {
    Skin* skin = picture(medalIndex);
    // Only y is scaled by 0.8, so the grid's rows are drawn closer than its columns.
    const Vector at(x, 0.8f * y, depth);
    setTransform(skin, &at, nullptr, nullptr, nullptr);
    collisionSensitivity = 0.5f;   // the hover circle is half the picture's
    bSelectable = 1;
    // Both text ids are the first medal's plus the index, so the medals' names and hints must be
    // consecutive in the text table.
    name = GameText::get(TXT_MEDALWAVE30MULTIKILL + medalIndex);
    description = GameText::get(TXT_MEDALWAVE30MULTIKILLHINT + medalIndex);
    // An unwon medal gets one full-size white picture, the one tick fades. A won medal gets its
    // stack built back to front with addHead, so the last picture made becomes the first child.
    if (count == 0) {
        addTail(pictureAt(skin, Vector(), 1.0f, 0xffffffffu));
    } else {
        // The offsets are a quarter of the picture's radius. With no picture the radius is 0 and
        // every layer sits at the centre.
        const float q = pictureRadius(skin) / 4.0f;
        for (int32_t d = 0; d < pictureCount(count); ++d)
            addHead(pictureAt(skin, stackOffset(d, q), stackScale(d), stackColour(d)));
    }
    updateVisuals();
}

MedalItem::~MedalItem() = default;

// Layer 1 moves right and down and layer 2 left and half as far down; any other layer stays
// centred.
Vector MedalItem::stackOffset(int32_t d, float q) {
    if (d == 1) return Vector(q, -q, 0.0f);
    if (d == 2) return Vector(-q, -0.5f * q, 0.0f);
    return Vector();
}

UColor MedalItem::stackColour(int32_t d) {
    // In double precision the three greys come out as 0xff, 0xb2 and 0x66.
    const uint32_t grey = static_cast<uint32_t>((1.0 - 0.3 * d) * 255.0) & 0xffu;
    return 0xff000000u | grey << 16 | grey << 8 | grey;
}

float MedalItem::pictureRadius(Skin* picture) {
    if (!picture) return 0.0f;
    Renderable probe;
    probe.setTransform(picture, nullptr, nullptr, nullptr, nullptr);
    return probe.boundsRadius;
}

Skin* MedalItem::picture(int32_t medalIndex) {
    Texture* sheet =
        theEngine->resourceManager ? dynamic_cast<Texture*>(theEngine->resourceManager->find(L"medals", false)) : nullptr;
    // A missing resource manager, a medals sheet that is absent or not a texture, or an index
    // outside its skins all give null.
    if (!sheet || medalIndex < 0 || static_cast<size_t>(medalIndex) >= sheet->skins.size()) return nullptr;
    return sheet->skins[static_cast<size_t>(medalIndex)];
}

// The awards slot of medal i is i + 1; an index outside 0 to kMedals - 1 counts as unwon.
int32_t MedalItem::countOf(int32_t medalIndex) {
    if (medalIndex < 0 || medalIndex >= kMedals) return 0;
    return theApplication->profileManager.getCurrentProfile().awards[1 + medalIndex].get();
}

void MedalItem::updateVisuals() {
    Renderable::updateVisuals();
    // The children are placed through the item's own transform, so moving or scaling the item
    // carries the stacked pictures with it. Children that are not active renderables are skipped.
    for (BasicLink* l = firstChild; l; l = l->next)
        if (Renderable* r = dynamic_cast<Renderable*>(static_cast<QelBase*>(l)); r && r->isActive()) r->setPostXform(Xform);
}

void MedalItem::tick(double total, double dt) {
    QelBase::tick(total, dt);
    // Only the first child is faded, which in this branch is the single picture.
    if (count == 0 && firstChild) {
        // An unwon medal fades within half a second into a half-transparent silhouette.
        static_cast<Renderable*>(static_cast<QelBase*>(firstChild))->color =
            medalFade(0xffffffffu, 0x80000000u, std::clamp(static_cast<float>(2.0 * total), 0.0f, 1.0f));
    }
    const Context* context = theEngine->currentContext;
    const bool under = context && isPointInsideCollisionBounds(context->mousePosition);
    // The hover value moves 4 per second toward 1 under the mouse and toward 0 away from it, so a
    // full change takes a quarter second.
    hover = std::clamp(hover + (under ? 4.0 : -4.0) * dt, 0.0, 1.0);
    const float f = 1.0f - static_cast<float>(hover);
    // The scale eases out from 0.75 to 1. At hover 0.5, f = 0.5 gives 0.75 + 0.25 * 0.75 = 0.9375.
    setScaleXY(0.75f + 0.25f * (1.0f - f * f));
}

void MedalItem::render() {
    QelBase::render();
    if (!theApplication) return;
    const float h = static_cast<float>(theEngine->graphics ? theEngine->graphics->screenHeight : QelInput::getScreenHeight());
    // The name and description appear only once the hover has reached exactly 1, which the clamp
    // in tick allows.
    if (hover == 1.0 && theApplication->fontMedium && theApplication->fontSmall) {
        constexpr int32_t kCentreBottom = FontQuad::ALIGN_CENTER_X | FontQuad::ALIGN_BOTTOM;
        // Both lines are drawn centred near the bottom edge of the screen, not at the medal.
        theApplication->fontMedium->drawTextAt(0xffffffffu, kCentreBottom, name, Vector(0.0f, 30.0f - h / 2.0f, position.z));
        theApplication->fontSmall->drawTextAt(0xffa0a0a0u, kCentreBottom, description,
                                              Vector(0.0f, 10.0f - h / 2.0f, position.z));
    }
    // The count is drawn only for a medal won two or more times, below its centre by 0.8 of its
    // bounds radius.
    if (count > 1 && theApplication->fontMedium) {
        theApplication->fontMedium->drawTextAt(0xffffffffu, FontQuad::ALIGN_CENTER_X | FontQuad::ALIGN_CENTER_Y,
                                               formatString(L"\f %d", count),
                                               Vector(position.x, position.y - 0.8f * boundsRadius, position.z));
    }
}
