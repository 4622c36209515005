// ContextCutscene: the scene, caption line, bubbles beside the speakers and the camera keys.
#include "ContextCutscene.h"

#include "BlenderCamera.h"
#include "CameraKey.h"
#include "ContextManager.h"
#include "EffectPortal.h"
#include "EffectResources.h"
#include "EffectSun.h"
#include "GameObject.h"
#include "Global.h"
#include "HyperspaceRing.h"
#include "MessageLines.h"
#include "PuppetSpaceship.h"
#include "Qel.h"
#include "QelAudio.h"
#include "QelGraphics.h"
#include "SpeechBubble.h"
#include "Starfield.h"

int32_t ContextCutscene::screenW() {
    return theEngine && theEngine->graphics ? theEngine->graphics->screenWidth : 800;
}
int32_t ContextCutscene::screenH() {
    return theEngine && theEngine->graphics ? theEngine->graphics->screenHeight : 480;
}

ContextCutscene::ContextCutscene() {
    scene = new QelBase();
    addTail(scene);
    captionLayer = new Context();
    addTail(captionLayer);
    captions = new MessageLines(theApplication ? theApplication->fontLarge : nullptr, true, 0x24, 0.0f,
                                static_cast<float>(10 - screenH() / 2), 0.0f);
    captions->wrapWidth = 0.9f * static_cast<float>(screenW());
    captions->deleteWhenEmpty = false;
    captionLayer->addTail(captions);
}

ContextCutscene::~ContextCutscene() = default;

void ContextCutscene::activate(bool bFirst) {
    ContextBlender::activate(bFirst);
    if (music && theEngine->audio) theEngine->audio->playMusic(music);
}

void ContextCutscene::deactivate(bool bClosing) { ContextBlender::deactivate(bClosing); }

void ContextCutscene::tickContents(double total, double dt) {
    script.run(*this, total, dt);
    ContextBlender::tickContents(total, dt);
}

void ContextCutscene::showCaption(const UString& text, double seconds) { captions->addText(text, seconds); }

void ContextCutscene::say(const UString& text, int32_t side, double seconds) {
    if (!speaker) {
        ++silentSays;
        return;
    }
    sayFrom(speaker, text, side, seconds);
    GameObject::playSound(EffectResources::sound(L"speechBeep"), 1.0f);
}

void ContextCutscene::say2(const UString& text, int32_t side, double seconds) {
    if (!speaker2) {
        ++silentSays;
        return;
    }
    sayFrom(speaker2, text, side, seconds);
    GameObject::playSound(EffectResources::sound(L"speechBeep2"), 1.0f);
}

void ContextCutscene::sayFrom(PuppetSpaceship* puppet, const UString& text, int32_t side, double seconds) {
    if (!puppet) return;
    SpeechBubble* bubble = new SpeechBubble(0, puppet == speaker2);
    const float offsetX = side == 0 ? 20.0f : -20.0f;
    bubble->position = Vector(offsetX, 20.0f, 0.0f);
    if (side != 0) bubble->scale = Vector(-1.0f, 1.0f, 1.0f);

    float width = static_cast<float>(screenW() / 3);
    const float bx = offsetX + puppet->position.x;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    const Vector eye = camera->position;
    camera->getVisibleRect(0.0f, eye.x, eye.y, eye.z, left, top, right, bottom);
    if (side == 0) {
        if (bx + width > right - 5.0f) width = right - 5.0f - bx;
    } else if (left + 5.0f > bx - width) {
        width = bx - (left + 5.0f);
    }
    bubble->say(text, seconds, width);
    scene->addTail(bubble);
    puppet->attachBubble(bubble);
}

void ContextCutscene::addCameraKey(int32_t style, float x, float y, double seconds) {
    BlenderCamera* blender = getBlenderCamera();
    if (!blender) return;
    CameraKey* key = new CameraKey(x, y, blender->position.z);
    key->type = style;
    key->duration = seconds;
    blender->addKey(key);
}

void ContextCutscene::setCameraPosition(float x, float y) {
    if (BlenderCamera* blender = getBlenderCamera()) blender->setPosition(x, y, blender->position.z);
}

void ContextCutscene::raiseRing() {
    if (theApplication && theApplication->contextManager && theApplication->contextManager->hyperspaceRing)
        theApplication->contextManager->hyperspaceRing->targetProgress = 1.0f;
}

float ContextCutscene::draw() { return static_cast<float>(nextRandom() >> 16) / 65536.0f; }

Starfield* ContextCutscene::addStarfield(int32_t style, float scale) {
    Starfield* stars = new Starfield(false);
    if (style != 0) stars->setVariant(style);
    if (scale != 1.0f) stars->scale = Vector(scale, scale, 1.0f);
    scene->addTail(stars);
    return stars;
}

EffectSun* ContextCutscene::addSun(UColor tint, const wchar_t* glowSkin, UColor glow, float x, float y,
                                   float sunScale, float glowSize) {
    EffectSun* sun = new EffectSun(tint, EffectResources::skin(glowSkin), glow, Vector(x, y, 0.0f), 0.0f, sunScale,
                                   glowSize);
    scene->addTail(sun);
    return sun;
}

Renderable* ContextCutscene::addSprite(const wchar_t* skin, float x, float y, float z) {
    Renderable* sprite = new Renderable();
    const Vector at(x, y, z);
    sprite->setTransform(EffectResources::skin(skin), &at, nullptr, nullptr, nullptr);
    scene->addTail(sprite);
    return sprite;
}

EffectPortal* ContextCutscene::addPortal(UColor tint, bool mirror, float x, float size, bool open) {
    EffectPortal* portal = new EffectPortal(tint, mirror, Vector(x, 0.0f, 0.0f), 0.0f, size);
    if (open) portal->setState(EffectPortal::STATE_OPEN, false, 0.0);
    scene->addTail(portal);
    return portal;
}

void ContextCutscene::removeSpeaker(PuppetSpaceship*& slot) {
    if (!slot) return;
    scene->removeChild(slot);
    delete slot;
    slot = nullptr;
}
