// GameLogo: alpha of the late parts = the logo's own alpha times the glow's share.
#include "GameLogo.h"

#include <algorithm>
#include <cmath>

#include "Qel.h"
#include "ResourceManager.h"
#include "Skin.h"

namespace {

// Looks the name up in the engine's resource manager and treats what it finds as a skin.
Skin* skinNamed(const wchar_t* name) { return static_cast<Skin*>(theEngine->resourceManager->find(name, true)); }

void setAlpha(Renderable& r, int32_t alpha) {
    // Keeps the low 24 colour bits and sets the top byte to the clamped alpha: 300 gives 255, -5
    // gives 0.
    r.color = (r.color & 0x00ffffffu) | static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24;
}

}  // namespace

GameLogo::GameLogo()
    : backCorona(skinNamed(L"godcorona1:0"), 0.0f, 1.0f), frontCorona(skinNamed(L"godcorona2:0"), 0.0f, 1.0f) {
    logoPart.pSkin = skinNamed(L"logo:0");
    lateLogoPart.pSkin = skinNamed(L"logo:1");
    backCorona.color = 0xff008040u;    // 0xAABBGGRR: red 64, green 128, blue 0
    frontCorona.color = 0xff00ffffu;   // yellow
    backCorona.rotation.z = static_cast<float>(M_PI);
    frontCorona.rotation.z = static_cast<float>(M_PI);
    // The late parts start transparent; tick raises them.
    setAlpha(lateLogoPart, 0);
    setAlpha(backCorona, 0);
    setAlpha(frontCorona, 0);
    updateVisuals();
}

GameLogo::~GameLogo() = default;

float GameLogo::glowShare(double glowTime, double delay) {
    const float s = static_cast<float>(delay + 3.0), e = static_cast<float>(delay + 4.0);
    // The window is always one second wide; delay 0 and glowTime 3.5 give k = 0.5.
    const float k = std::clamp(static_cast<float>((glowTime - s) / (e - s)), 0.0f, 1.0f);
    // Ease-out: k = 0.5 gives 0.75.
    return 1.0f - (1.0f - k) * (1.0f - k);
}

void GameLogo::tick(double total, double dt) {
    TimedRenderable::tick(total, dt);
    const float c = static_cast<float>(color >> 24) / 255.0f;
    setAlpha(logoPart, static_cast<int32_t>(255.0f * c));
    backCorona.tick(total, dt);
    frontCorona.tick(total, dt);
    glowTime += dt;
    const float g = glowShare(glowTime, delay);
    // Scaled by the logo's own fade too: c = 1 and g = 0.75 give 191; c = 0.5 gives 95.
    const int32_t a = static_cast<int32_t>(c * (255.0f * g));
    setAlpha(lateLogoPart, a);
    setAlpha(backCorona, a);
    setAlpha(frontCorona, a);
    backCorona.setPostScale(Vector(3.0f * g, 2.0f * g, g));
    backCorona.updateVisuals();
    // The front disc reaches 0.8 of the back disc's size.
    const float h = static_cast<float>(g * 0.8);
    frontCorona.setPostScale(Vector(3.0f * h, 2.0f * h, h));
    frontCorona.updateVisuals();
}

void GameLogo::render() {
    // Nothing is drawn while the start delay runs.
    if (delay > 0.0) return;
    // Back to front: discs, logo, then its second picture.
    backCorona.render();
    frontCorona.render();
    logoPart.render();
    lateLogoPart.render();
}

void GameLogo::updateVisuals() {
    // The base first, so Xform is current when each part takes it.
    TimedRenderable::updateVisuals();
    for (Renderable* part : {static_cast<Renderable*>(&logoPart), static_cast<Renderable*>(&lateLogoPart),
                             static_cast<Renderable*>(&backCorona), static_cast<Renderable*>(&frontCorona)}) {
        part->setPostXform(Xform);
        part->updateVisuals();
    }
}
