// ContextCutscene: the scene, caption line, bubbles beside the speakers and the camera keys.
#include "ContextCutscene.h"

#include <algorithm>

#include "BlenderCamera.h"
#include "CameraKey.h"
#include "ContextManager.h"
#include "EffectPortal.h"
#include "EffectRandom.h"
#include "EffectResources.h"
#include "EffectSun.h"
#include "GameObject.h"
#include "Global.h"
#include "HyperspaceRing.h"
#include "InterpolatedValue.h"
#include "Logger.h"
#include "MessageLines.h"
#include "PuppetPlayerShip.h"
#include "PuppetSpaceship.h"
#include "SoundLoop.h"
#include "CutsceneMath.h"
#include "Qel.h"
#include "QelAudio.h"
#include "QelGraphics.h"
#include "QelNetwork.h"
#include "NetRole.h"
#include "SoundChannel.h"
#include "SoundGroup.h"
#include "SpeechBubble.h"
#include "Starfield.h"

namespace {
// A line is worth its picture once its characters have popped in.
constexpr double kLineShows = 0.75;
}  // namespace

// Falls back to 800 when there is no engine or no graphics, so scene layouts computed in
// constructors still get a number.
int32_t ContextCutscene::screenW() {
    return theEngine && theEngine->graphics ? theEngine->graphics->screenWidth : 800;
}
// Falls back to 480 under the same conditions as screenW.
int32_t ContextCutscene::screenH() {
    return theEngine && theEngine->graphics ? theEngine->graphics->screenHeight : 480;
}

// The scene is appended first and the caption layer second, matching the child order that the
// field notes describe.
ContextCutscene::ContextCutscene() {
    scene = new QelBase();
    addTail(scene);
    captionLayer = new Context();
    addTail(captionLayer);
    // The y is 10 - screenH/2, so for 480 rows the line sits at -230. The wrap width is 0.9 of the
    // screen width, 720 for 800. deleteWhenEmpty is false so the line object, and this pointer to
    // it, survives the gaps between captions.
    captions = new MessageLines(theApplication ? theApplication->fontLarge : nullptr, true, 0x24, 0.0f,
                                static_cast<float>(10 - screenH() / 2), 0.0f);
    captions->wrapWidth = 0.9f * static_cast<float>(screenW());
    captions->deleteWhenEmpty = false;
    captionLayer->addTail(captions);
}

ContextCutscene::~ContextCutscene() = default;

// The base activates first; music starts only when a stream was set and the engine has audio.
void ContextCutscene::activate(bool bFirst) {
    ContextBlender::activate(bFirst);
    script.finish();
    if (music && theEngine->audio) theEngine->audio->playMusic(music);
}

// Picks timeScale so that the capped frame time times the scale equals fixedStep. For example, a
// fixedStep of 1/60 on a 1/30 s frame gives 0.5. A zero frame gives 1 instead of dividing by zero.
// The caption layer gets the same scale so its lines keep pace with the scene.
void ContextCutscene::tickFrame() {
    if (fixedStep > 0.0 && theEngine) {
        const double frame = std::min(theEngine->getFrameDelta(), theEngine->maxFrameDuration);
        timeScale = frame > 0.0 ? fixedStep / frame : 1.0;
        captionLayer->timeScale = timeScale;
    }
    ContextBlender::tickFrame();
}

void ContextCutscene::deactivate(bool bClosing) { ContextBlender::deactivate(bClosing); }

// The script runs before the base ticks the children, so objects it moves or creates this frame
// are ticked in their new state in the same frame.
void ContextCutscene::tickContents(double total, double dt) {
    script.run(*this, total, dt);
    ContextBlender::tickContents(total, dt);
}

// Records the moment 0.75 s after the caption starts, when its characters have popped in.
void ContextCutscene::showCaption(const UString& text, double seconds) {
    captions->addText(text, seconds);
    keyMoments.push_back(totalTime + kLineShows);
    QEL_LOG(L"Cutscene %s: caption for %.1lf s: %s", sceneName, seconds, text.c_str());
}

// Returns before sayFrom when the speaker is missing, so neither the bubble nor the beep happens;
// only silentSays counts it.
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

// A second argument of true marks speaker2's bubble. The offset of 20 goes to the side the bubble
// grows towards, and side 1 mirrors it by a negative x scale. The width starts at screenW/3 in
// integer division (266 for 800) and is cut against the visible rect at the camera's position. For
// example, with a puppet at x 300 and the right edge at 400, bx is 320 and 320 + 266 exceeds 395,
// so the width becomes 75. The bubble joins the scene and is also attached to the puppet.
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
    keyMoments.push_back(totalTime + kLineShows);
    puppet->attachBubble(bubble);
}

void ContextCutscene::addCameraKey(int32_t style, float x, float y, double seconds) {
    BlenderCamera* blender = getBlenderCamera();
    if (!blender) return;
    CameraKey* key = new CameraKey(x, y, blender->position.z);
    key->type = style;
    key->duration = seconds;
    blender->addKey(key);
    keyMoments.push_back(totalTime + seconds * 0.5);
}

void ContextCutscene::setCameraPosition(float x, float y) {
    if (BlenderCamera* blender = getBlenderCamera()) blender->setPosition(x, y, blender->position.z);
}

void ContextCutscene::raiseRing() {
    if (theApplication && theApplication->contextManager && theApplication->contextManager->hyperspaceRing)
        theApplication->contextManager->hyperspaceRing->targetProgress = 1.0f;
}

// Provides the scripts' random numbers through EffectRandom.
float ContextCutscene::draw() { return EffectRandom::unit(); }

// Style 0 and scale 1 leave the starfield's defaults untouched.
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

// The portal sits on the x axis at (x, 0). When open is false it keeps the state it was
// constructed in.
EffectPortal* ContextCutscene::addPortal(UColor tint, bool mirror, float x, float size, bool open) {
    EffectPortal* portal = new EffectPortal(tint, mirror, Vector(x, 0.0f, 0.0f), 0.0f, size);
    if (open) portal->setState(EffectPortal::STATE_OPEN, false, 0.0);
    scene->addTail(portal);
    return portal;
}

// The ship is unlinked from the scene before it is deleted, so the scene keeps no dangling child.
// The slot is cleared by reference, so script lambdas that test speaker skip it from then on.
void ContextCutscene::removeSpeaker(PuppetSpaceship*& slot) {
    if (!slot) return;
    scene->removeChild(slot);
    delete slot;
    slot = nullptr;
}

// Each axis is eased separately with the same style and the same p.
Vector ContextCutscene::ease(int32_t style, const Vector& from, const Vector& to, double p) {
    const float q = static_cast<float>(p);
    return Vector(InterpolatedValue::interpolateClamped(style, from.x, to.x, q),
                  InterpolatedValue::interpolateClamped(style, from.y, to.y, q),
                  InterpolatedValue::interpolateClamped(style, from.z, to.z, q));
}

namespace {
// Plays nothing when the sound or the role is missing, on a server role, or when the role has
// bNoOutput set. The pan glide starts only after the channel is playing.
void playChannelOut(Sound* sound, float x, float pitch, float volume, float panTo, double panSeconds) {
    NetRole* role = THEROLE;
    if (!sound || !role || role->isServer() || role->bNoOutput) return;
    // Not released: a dropped channel plays on to its end and frees itself in the mixer.
    SoundChannel channel(sound);
    channel.setFrequency(pitch, 0.0);
    channel.setPanFromScreenX(x);
    channel.setVolume(volume, 0.0);
    channel.start();
    if (panSeconds > 0.0) channel.setPan(panTo, panSeconds);
}
}  // namespace

void ContextCutscene::playOut(const wchar_t* sound, float x, float pitch, float volume, float panTo,
                              double panSeconds) {
    playChannelOut(EffectResources::sound(sound), x, pitch, volume, panTo, panSeconds);
}

// A missing group yields a null sound, which playChannelOut ignores.
void ContextCutscene::playPluck(float x, float pitch, float volume) {
    SoundGroup* group = EffectResources::soundGroup(L"zoravarPlucks");
    playChannelOut(group ? group->pick() : nullptr, x, pitch, volume, 0.0f, 0.0);
}

// h is half the screen width (400 for 800). The ship is placed at -4h, but from 0.1 s the range
// moves it linearly from -h to 8h, because p = (t - 0.1) / 8 reaches 1 at 8.1 s. The lambdas reach
// speaker through the captured this, so a cleared slot is seen. The loop is captured by reference
// and must outlive the script. In the last range d = ((t - 6.1) / 3) squared: at 7.6 s the scale
// is 0.75 and the heading -3π, and at 9.1 s the scale is 0 and the heading -12π.
void ContextCutscene::addDive(float thrust, const wchar_t* hum, SoundLoop& loop) {
    const float h = static_cast<float>(screenW() / 2);
    speaker = new PuppetPlayerShip();
    speaker->thrust.speed = 0.5f;
    speaker->thrust.set(thrust);
    speaker->position = Vector(-h * 4.0f, 0.0f, 0.0f);
    scene->addTail(speaker);
    addCameraKey(6, h * 8.0f, 0.0f, 8.0);
    const float fromX = static_cast<float>(screenW() / -2);
    script << cut::range(0.1, 8.1, [=](double t, double) {
        if (speaker) speaker->position = ease(1, Vector(fromX, 0, 0), Vector(h * 8.0f, 0, 0), (t - 0.1) * 0.125);
    }) << cut::call(6.1, [=, &loop](double, double) {
        loop.play(EffectResources::sound(hum), Vector(h, 0.0f, 0.0f), 0.0f, 0.5f, 1.0f, 2.0);
        loop.setPan(0.0f, 2.0);
    }) << cut::range(6.1, 9.1, [=](double t, double) {
        if (!speaker) return;
        const float d = static_cast<float>(((t - 6.1) / 3.0) * ((t - 6.1) / 3.0));
        speaker->scale = Vector(1.0f - d, 1.0f - d, 1.0f - d);
        speaker->heading = -12.0f * cutscene::kPi * d;
    });
}

// The portal opens at 8h, where the dive ends. The portal pointer and the loop are captured by
// reference, so the caller's variables must outlive the script. At 9.1 s the ship is deleted, the
// portal closes and the hum fades over 1 s.
void ContextCutscene::buildPortalExit(UColor tint, int32_t starStyle, EffectPortal*& portal, SoundLoop& loop) {
    const float h = static_cast<float>(screenW() / 2);
    addStarfield(0)->setVariant(starStyle);
    portal = addPortal(tint, false, h * 8.0f, 2.0f, true);
    addDive(1.0f, L"plasmaMiss", loop);
    script << cut::call(9.1, [=, &portal, &loop](double, double) {
        removeSpeaker(speaker);
        if (portal) portal->setState(EffectPortal::STATE_CLOSING, false, 0.0);
        GameObject::playSoundAt(EffectResources::sound(L"portalDisappear"), Vector(), 0.0f, 0.0f, 0.0f);
        loop.stop(1.0);
    }) << cut::ring(11.1) << cut::end(13.1);
}

// The portal is made only at 1.1 s, and mirrored, so the caller's portal pointer stays as it was
// until then. Over 3.1 to 6.1 s, e = 1 - (1 - p) squared drives both the scale and the spin. At p
// = 0 the scale is 0 and the heading -12π; at p = 0.5, e is 0.75 and the heading -3π; at p = 1 the
// scale is 1 and the heading 0.
void ContextCutscene::addPortalEntryRows(UColor tint, float x, const Vector& to, float cameraX, EffectPortal*& portal,
                                         SoundLoop& loop) {
    const float quarter = static_cast<float>(screenW() / 4), backX = static_cast<float>(screenW() / -2);
    script << cut::call(1.1, [=, &portal, &loop](double, double) {
        portal = addPortal(tint, true, x, 2.0f, false);
        GameObject::playSoundAt(EffectResources::sound(L"portalAppear"), Vector(quarter, 0.0f, 0.0f), 0.0f, 0.0f, 0.0f);
        loop.play(EffectResources::sound(L"plasmaMiss"), Vector(), 0.0f, 0.5f, 1.0f, 1.0);
    }) << cut::call(3.1, [=, &loop](double, double) {
        speaker = new PuppetPlayerShip();
        speaker->thrust.set(0.25f);
        scene->addTail(speaker);
        loop.setPan(-1.0f, 2.0);
    }) << cut::sound(3.1, L"skid", 1.0f) << cut::cameraKey(3.1, 6, cameraX, 0.0f, 3.0)
           << cut::range(3.1, 6.1, [=](double t, double) {
        if (!speaker) return;
        const double p = (t - 3.1) / 3.0;
        speaker->position = ease(3, Vector(x, 0.0f, 0.0f), to, p);
        const float e = static_cast<float>(1.0 - (1.0 - p) * (1.0 - p));
        speaker->scale = Vector(e, e, e);
        speaker->heading = 12.0f * cutscene::kPi * e - 12.0f * cutscene::kPi;
    }) << cut::call(6.1, [=, &portal, &loop](double, double) {
        if (portal) portal->setState(EffectPortal::STATE_CLOSING, false, 0.0);
        GameObject::playSoundAt(EffectResources::sound(L"portalDisappear"), Vector(backX, 0.0f, 0.0f), 0.0f, 0.0f, 0.0f);
        loop.stop(1.0);
    });
}
