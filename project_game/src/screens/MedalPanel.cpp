// MedalPanel: the frame is the panel's own skin; pictures and text blocks are children placed in
// the strip's coordinates.
#include "MedalPanel.h"

#include <algorithm>
#include <cmath>

#include "BoxSkin.h"
#include "FontQuad.h"
#include "Global.h"
#include "MedalItem.h"
#include "MenuScreen.h"
#include "Qel.h"
#include "Quad.h"
#include "Skin.h"
#include "ResourceManager.h"
#include "TextBlock.h"
#include "TextLabel.h"

namespace {

constexpr UColor kPanelTextColour = 0xff00ff80u;
// Each text block wraps its lines to this width, 20 less than the panel's kWidth.
constexpr int32_t kTextWidth = 220;

// A paragraph of the panel's colour, without shadow, at the point.
TextBlock* block(const UString& text, FontQuad* font, int32_t flags, Vector at, bool lineStepOfFont) {
    // The label is a local model that lives only while the block is built, so its flags, shadow
    // and auto-deletion are set before the TextBlock is made from it.
    TextLabel model(text, font, kPanelTextColour, at.x, at.y, at.z);
    model.flags = flags;
    model.bShadow = false;
    model.bAutoDelete = false;
    // Hebrew is stored last line first: the block takes its lines from the end.
    return new TextBlock(&model, kTextWidth, lineStepOfFont && font ? font->fontHeight : -1,
                         languageReadingOrder() == 1);
}

}  // namespace

MedalPanel::MedalPanel(const UString& name, const UString& description, int32_t medalIndex, int32_t count_, float x,
                       float y, float depth)
    : count(count_) {
    position = Vector(x, y, depth);
    // When the panel art is not found, the panel keeps no skin of its own, and the pictures and
    // texts are still added.
    if (Quad* frame = dynamic_cast<Quad*>(theEngine->resourceManager->find(L"gui-game-panel:0", false))) {
        BoxSkin* box = new BoxSkin(frame);
        box->setBorders(25, 50, 25, 25);
        box->setSize(kWidth, kHeight);
        pSkin = box;
        bOwnsSkin = true;
    }
    // Runs after the skin and position are set and before any child is added.
    updateVisuals();

    Skin* picture = MedalItem::picture(medalIndex);
    // Each picture is a child Renderable with the same skin, placed at the panel's position plus
    // an offset and scaled alike in x and y. A null picture is passed on unchanged.
    auto addPicture = [&](Vector offset, float scale, UColor colour) -> Renderable* {
        Renderable* r = new Renderable();
        const Vector at = position + offset;
        const Vector s(scale, scale, 1.0f);
        r->setTransform(picture, &at, nullptr, &s, nullptr);
        r->color = colour;
        addTail(r);
        return r;
    };
    if (count >= 1) {
        // Back to front, so the front picture is drawn last.
        const float q = MedalItem::pictureRadius(picture) / 4.0f;
        for (int32_t d = MedalItem::pictureCount(count) - 1; d >= 0; --d)
            addPicture(MedalItem::stackOffset(d, q), 0.75f * MedalItem::stackScale(d), MedalItem::stackColour(d));
    } else {
        addPicture(Vector(), 1.0f, 0x40000000u);
    }
    FontQuad* small = theApplication ? theApplication->fontSmall : nullptr;
    FontQuad* medium = theApplication ? theApplication->fontMedium : nullptr;
    const int32_t centred = FontQuad::ALIGN_CENTER_X;
    // The number appears only from two wins up. Its offset is 0.375 of the picture's height, cut
    // toward zero to whole units: a height of 100 gives -37.
    if (count > 1) {
        const float h = picture ? picture->height : 0.0f;
        addTail(block(formatString(L"\f%d", count), small, centred,
                      position + Vector(0.0f, std::trunc(-0.375f * h), 0.0f), true));
    }
    // The name sits 150 above the centre and the description 150 below it. Only the description
    // takes the font's height as its line step.
    addTail(block(name, medium, centred, position + Vector(0.0f, 150.0f, 0.0f), false));
    addTail(block(description, small, centred | FontQuad::ALIGN_BOTTOM, position + Vector(0.0f, -150.0f, 0.0f), true));
}

MedalPanel::~MedalPanel() = default;

void MedalPanel::render() {
    Renderable::render();
    if (!bHidden) QelBase::render();
}
