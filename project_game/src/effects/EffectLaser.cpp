// EffectLaser: the tiled beam, the two flares and the fade.
#include "EffectLaser.h"

#include <algorithm>
#include <cmath>

#include "ClientEffects.h"
#include "Quad.h"
#include "Texture.h"

EffectLaser::EffectLaser(int32_t level, float muzzleX, float muzzleY, float muzzleZ, float length, float angle) {
    // The texture holds the four beam styles; a level beyond them draws the nearest.
    const int32_t style = std::clamp(level, 0, 3);
    intensity = static_cast<float>(level + 1) * 0.5f;
    const Vector muzzle(muzzleX, muzzleY, muzzleZ);
    position = muzzle;
    updateVisuals();
    bOwnsSkin = true;

    Quad* frame = ClientEffects::quad(formatString(L"laser:%d", style));
    Quad* beam = new Quad();
    beam->pTexture = frame->pTexture;
    beam->frameRect = frame->frameRect;
    beam->uvTopLeft = frame->uvTopLeft;
    beam->uvBottomRight = frame->uvBottomRight;
    beam->bPixelMapped = true;
    // Each shot shows the pattern at another place along the beam; across it, the frame's middle
    // row lies on the beam's axis.
    const float w = static_cast<float>(frame->frameRect.width());
    beam->textureOffset.u = w * (ClientEffects::random01() - 0.5f);
    beam->textureOffset.v = -(static_cast<float>(frame->frameRect.top) + static_cast<float>(frame->frameRect.height()) / 2);
    beam->setSize(length, static_cast<float>(frame->frameRect.height()));
    beam->setOrigin(4);
    const Vector turn(0.0f, 0.0f, angle);
    setTransform(beam, nullptr, &turn, nullptr, nullptr);

    Skin* flare = ClientEffects::skin(L"flareSmall:2");
    muzzleFlare = new Renderable();
    muzzleFlare->setTransform(flare, &muzzle, nullptr, nullptr, nullptr);
    addTail(muzzleFlare);
    const Vector end(muzzleX + length * std::cos(angle), muzzleY + length * std::sin(angle), muzzleZ);
    endFlare = new Renderable();
    endFlare->setTransform(flare, &end, nullptr, nullptr, nullptr);
    addTail(endFlare);
}

int32_t EffectLaser::alphaAt(double age) {
    const double f = std::clamp(age / LIFE, 0.0, 1.0);
    return static_cast<int32_t>(255.0 - 255.0 * f * f);
}

void EffectLaser::tick(double total, double dt) {
    const float slide = intensity * 0.5f * static_cast<float>(dt);
    for (int32_t i = 0; i < 4; ++i) pSkin->vertexBuffer.vertices[i].u -= slide;
    pSkin->vertexBuffer.countWrite();
    const float f = static_cast<float>(std::clamp(timeInState / LIFE, 0.0, 1.0));
    const float muzzleScale = (intensity + 0.8f) * (1.0f - f) * (0.75f + 0.5f * ClientEffects::random01());
    const float endScale = 2.0f * intensity * (1.0f - f) * (0.75f + 0.5f * ClientEffects::random01());
    muzzleFlare->scale = Vector(muzzleScale, muzzleScale, 1.0f);
    muzzleFlare->updateVisuals();
    endFlare->scale = Vector(endScale, endScale, 1.0f);
    endFlare->updateVisuals();
    const int32_t alpha = alphaAt(timeInState);
    color = (color & 0x00ffffffu) | (static_cast<UColor>(alpha) << 24);
    if (alpha == 0) bMarkedForDeletion = 1;
    Renderable::tick(total, dt);
}

void EffectLaser::render() {
    Renderable::render();
    // The flares are placed in the world, not in the beam's turned frame, and show even when the
    // beam itself is out of view.
    QelBase::render();
}
