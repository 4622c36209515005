// ProgressBar: the fill quad takes a slice of the fill skin's texture rectangle and grows from
// the start edge; it follows the bar's transform through its parent matrix.
#include "ProgressBar.h"

#include <algorithm>

#include "Quad.h"
#include "Texture.h"

// The frame skin is optional, but fillSkinIndex must be a valid index into texture->skins:
// skins.at throws std::out_of_range otherwise, both here and in every layoutFill call.
ProgressBar::ProgressBar(Texture* texture_, int32_t frameSkinIndex, int32_t fillSkinIndex_, bool bVertical_)
    : texture(texture_), fillSkinIndex(fillSkinIndex_), bVertical(bVertical_ ? 1 : 0) {
    // With -1, pSkin keeps Renderable's default, so only the fill is drawn.
    if (frameSkinIndex >= 0) pSkin = texture->skins.at(static_cast<size_t>(frameSkinIndex));
    bSkipVisibility = 1;
    fill.bSkipVisibility = 1;
    // The fill gets its own quad because layoutFill rewrites its UVs on every change, which must
    // not alter the texture's shared fill skin; bOwnsSkin hands the quad to fill.
    Quad* quad = new Quad();
    quad->pTexture = texture;
    fill.pSkin = quad;
    fill.bOwnsSkin = true;
    const Quad* fillSkin = static_cast<const Quad*>(texture->skins.at(static_cast<size_t>(fillSkinIndex)));
    // The fill's anchor sits half the fill skin's extent before the bar's centre, on the axis it
    // grows along: below it when vertical, to the left otherwise.
    if (bVertical) fill.position = Vector(0.0f, -fillSkin->height / 2, 0.0f);
    else fill.position = Vector(-fillSkin->width / 2, 0.0f, 0.0f);
    // The quad must have its UVs and geometry before updateVisuals passes the bar's transform on
    // to the fill.
    layoutFill();
    updateVisuals();
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::layoutFill() {
    const Quad* fillSkin = static_cast<const Quad*>(texture->skins.at(static_cast<size_t>(fillSkinIndex)));
    Quad* quad = static_cast<Quad*>(fill.pSkin);
    const TexCoord tl = fillSkin->uvTopLeft, br = fillSkin->uvBottomRight;
    if (bVertical) {
        // Vertical bars keep the bottom of the skin and move the top edge. With tl.v 0, br.v 1 and
        // fraction 0.25, the top becomes 1 + 0.25 × (0 − 1) = 0.75, so the bottom quarter shows.
        // Horizontal bars keep the left edge: u runs from tl.u to 0.25 of the width.
        quad->uvTopLeft = TexCoord{tl.u, br.v + fraction * (tl.v - br.v)};
        quad->uvBottomRight = br;
    } else {
        quad->uvTopLeft = tl;
        quad->uvBottomRight = TexCoord{tl.u + fraction * (br.u - tl.u), br.v};
    }
    // The geometry is rebuilt from the new UVs before the origin is set, so the quad's size
    // follows the slice instead of stretching the full skin.
    quad->updateGeometry();
    quad->setOrigin(bVertical ? 2 : 4);
}

void ProgressBar::setFraction(float f) {
    // Clamping keeps the UVs inside the fill skin's rectangle: 1.5 gives a full bar, −1 an empty
    // one.
    fraction = std::clamp(f, 0.0f, 1.0f);
    layoutFill();
    updateVisuals();
}

void ProgressBar::updateVisuals() {
    Renderable::updateVisuals();
    // Renderable::updateVisuals has computed Xform by now; copying it afterwards makes the fill's
    // parent matrix the bar's current one.
    fill.postXform = Xform;
    fill.updateVisuals();
}

void ProgressBar::render() {
    // A hidden bar draws neither the frame nor the fill.
    if (bHidden) return;
    Renderable::render();
    // The fill takes the bar's colour at each draw, so fading the bar fades both parts.
    fill.color = color;
    fill.render();
}
