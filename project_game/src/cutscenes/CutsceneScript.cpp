// CutsceneScript: the row timing and the action vocabulary.
#include "CutsceneScript.h"

#include <algorithm>

#include "BlenderCamera.h"
#include "ContextCutscene.h"
#include "EffectResources.h"
#include "GameObject.h"
#include "GameText.h"
#include "Logger.h"
#include "PuppetSpaceship.h"
#include "Qel.h"
#include "QelAudio.h"
#include "SpeechBubble.h"

// AT fires in the one frame whose interval (t - dt, t] holds start. For start 5.1, the frame t =
// 5.12, dt = 0.05 fires it, and the next frame, t = 5.17, does not, because t - dt = 5.12 is no
// longer below 5.1. RANGE includes start and excludes end; OPEN_RANGE excludes both; FROM has no
// end; EVERY_FRAME is always due.
bool CutsceneStep::isDue(double t, double dt) const {
    switch (timing) {
    case AT: return t >= start && t - dt < start;
    case RANGE: return t >= start && t < end;
    case OPEN_RANGE: return t > start && t < end;
    case FROM: return t >= start;
    case EVERY_FRAME: return true;
    }
    // Reached only by a timing value outside the enum.
    return false;
}

// stable_sort keeps rows of equal start in the order they were added. Rows from everyFrame and
// from have start 0 and so move ahead of every row with a positive start.
void CutsceneScript::finish() {
    std::stable_sort(steps.begin(), steps.end(),
                     [](const CutsceneStep& a, const CutsceneStep& b) { return a.start < b.start; });
}

// Steps are walked in vector order as they stand, so rows due in the same frame run in start order
// only after finish has sorted them. One long frame runs every AT row it passes, each once.
void CutsceneScript::run(ContextCutscene& scene, double t, double dt) const {
    for (const CutsceneStep& step : steps)
        if (step.isDue(t, dt)) perform(scene, step, t, dt);
}

// Maps each action onto the scene, the camera or the audio; missing targets (no camera, no audio,
// no ship, no function) turn the row into a no-op.
void CutsceneScript::perform(ContextCutscene& scene, const CutsceneStep& s, double t, double dt) {
    switch (s.action) {
    case CutsceneStep::CAPTION: scene.showCaption(GameText::get(s.text), s.seconds); break;
    case CutsceneStep::SAY: scene.say(GameText::get(s.text), s.side, s.seconds); break;
    case CutsceneStep::SAY2: scene.say2(GameText::get(s.text), s.side, s.seconds); break;
    // A free bubble joins the scene list: style selects the second look, value stretches its x
    // scale, and a key moment is recorded 0.75 s after the bubble's time.
    case CutsceneStep::BUBBLE: {
        SpeechBubble* b = new SpeechBubble(s.side, s.style != 0);
        b->position = Vector(s.x, s.y, 0.0f);
        b->scale = Vector(s.value, 1.0f, 1.0f);
        b->say(GameText::get(s.text), s.seconds, 0.0f);
        scene.scene->addTail(b);
        scene.keyMoments.push_back(t + 0.75);
        // The bubble's sound is optional and plays at full volume only when a resource name was
        // given.
        if (s.resource) GameObject::playSound(EffectResources::sound(s.resource), 1.0f);
        break;
    }
    case CutsceneStep::CAMERA_KEY: scene.addCameraKey(s.style, s.x, s.y, s.seconds); break;
    case CutsceneStep::CAMERA_JUMP: scene.setCameraPosition(s.x, s.y); break;
    case CutsceneStep::SHAKE:
        if (BlenderCamera* camera = scene.getBlenderCamera()) camera->shake(s.value, s.seconds);
        break;
    case CutsceneStep::SOUND: GameObject::playSound(EffectResources::sound(s.resource), s.value); break;
    case CutsceneStep::SOUND_AT:
        // value and value2 carry the pitch range, and the 0.0f in between is passed as a fixed
        // argument.
        GameObject::playSoundAt(EffectResources::sound(s.resource), Vector(s.x, s.y, 0.0f), 0.0f, s.value, s.value2);
        break;
    case CutsceneStep::STREAM: GameObject::playStream(EffectResources::stream(s.resource)); break;
    case CutsceneStep::MUSIC:
        if (theEngine->audio) theEngine->audio->playMusic(EffectResources::stream(s.resource));
        break;
    case CutsceneStep::MUSIC_VOLUME:
        if (theEngine->audio) theEngine->audio->setMusicVolume(s.value, s.seconds);
        break;
    case CutsceneStep::THRUST:
        // A nonzero side selects speaker2, zero selects speaker; a null ship skips the row.
        if (PuppetSpaceship* ship = s.side ? scene.speaker2 : scene.speaker) ship->thrust.setTarget(s.value, 0.0f);
        break;
    case CutsceneStep::RING:
        QEL_LOG(L"Cutscene %s: the ring rises at %.2f s", scene.sceneName, t);
        ContextCutscene::raiseRing();
        break;
    // Setting bDone marks the scene finished; the rows after it in the same frame still run.
    case CutsceneStep::END: scene.bDone = 1; break;
    case CutsceneStep::CALL:
        // An empty function is skipped.
        if (s.call) s.call(t, dt);
        break;
    }
}

namespace cut {
namespace {
// Base for every one-shot row; fields the caller does not set keep their defaults.
CutsceneStep at(double time, CutsceneStep::Action action) {
    CutsceneStep s;
    s.timing = CutsceneStep::AT;
    s.start = time;
    s.action = action;
    return s;
}
// Base for the function rows; only the timing and window differ between range, openRange, from and
// everyFrame.
CutsceneStep window(CutsceneStep::Timing timing, double from, double to, Fn fn) {
    CutsceneStep s;
    s.timing = timing;
    s.start = from;
    s.end = to;
    s.action = CutsceneStep::CALL;
    s.call = std::move(fn);
    return s;
}
}  // namespace

CutsceneStep caption(double time, int32_t text, double seconds) {
    CutsceneStep s = at(time, CutsceneStep::CAPTION);
    s.text = text;
    s.seconds = seconds;
    return s;
}
CutsceneStep say(double time, int32_t text, int32_t side, double seconds) {
    CutsceneStep s = at(time, CutsceneStep::SAY);
    s.text = text;
    s.side = side;
    s.seconds = seconds;
    return s;
}
CutsceneStep say2(double time, int32_t text, int32_t side, double seconds) {
    // Built as a SAY row and then relabelled, so both share the same fields.
    CutsceneStep s = say(time, text, side, seconds);
    s.action = CutsceneStep::SAY2;
    return s;
}
CutsceneStep bubble(double time, int32_t mirror, bool style2, float x, float y, float scaleX, int32_t text,
                    double seconds, const wchar_t* beep) {
    CutsceneStep s = at(time, CutsceneStep::BUBBLE);
    s.side = mirror;
    // The style flag is stored as 0 or 1, which perform turns back into a bool with style != 0.
    s.style = style2 ? 1 : 0;
    s.x = x;
    s.y = y;
    // value carries the bubble's x scale here.
    s.value = scaleX;
    s.text = text;
    s.seconds = seconds;
    // A null beep makes the bubble silent.
    s.resource = beep;
    return s;
}
CutsceneStep cameraKey(double time, int32_t style, float x, float y, double seconds) {
    CutsceneStep s = at(time, CutsceneStep::CAMERA_KEY);
    s.style = style;
    s.x = x;
    s.y = y;
    s.seconds = seconds;
    return s;
}
CutsceneStep cameraJump(double time, float x, float y) {
    CutsceneStep s = at(time, CutsceneStep::CAMERA_JUMP);
    s.x = x;
    s.y = y;
    return s;
}
CutsceneStep shake(double time, float amplitude, double seconds) {
    CutsceneStep s = at(time, CutsceneStep::SHAKE);
    s.value = amplitude;
    s.seconds = seconds;
    return s;
}
CutsceneStep sound(double time, const wchar_t* name, float volume) {
    CutsceneStep s = at(time, CutsceneStep::SOUND);
    s.resource = name;
    s.value = volume;
    return s;
}
CutsceneStep soundAt(double time, const wchar_t* name, float x, float y, float pitchLow, float pitchHigh) {
    CutsceneStep s = at(time, CutsceneStep::SOUND_AT);
    s.resource = name;
    s.x = x;
    s.y = y;
    // The pitch range is carried in value and value2.
    s.value = pitchLow;
    s.value2 = pitchHigh;
    return s;
}
CutsceneStep stream(double time, const wchar_t* name) {
    CutsceneStep s = at(time, CutsceneStep::STREAM);
    s.resource = name;
    return s;
}
CutsceneStep music(double time, const wchar_t* name) {
    CutsceneStep s = at(time, CutsceneStep::MUSIC);
    s.resource = name;
    return s;
}
CutsceneStep musicVolume(double time, float volume, double seconds) {
    CutsceneStep s = at(time, CutsceneStep::MUSIC_VOLUME);
    s.value = volume;
    s.seconds = seconds;
    return s;
}
CutsceneStep thrust(double time, int32_t who, float target) {
    CutsceneStep s = at(time, CutsceneStep::THRUST);
    // who is stored in side: 0 selects speaker, 1 selects speaker2.
    s.side = who;
    s.value = target;
    return s;
}
CutsceneStep ring(double time) { return at(time, CutsceneStep::RING); }
CutsceneStep end(double time) { return at(time, CutsceneStep::END); }
CutsceneStep call(double time, Fn fn) {
    CutsceneStep s = at(time, CutsceneStep::CALL);
    s.call = std::move(fn);
    return s;
}
CutsceneStep range(double from, double to, Fn fn) { return window(CutsceneStep::RANGE, from, to, std::move(fn)); }
CutsceneStep openRange(double from, double to, Fn fn) {
    return window(CutsceneStep::OPEN_RANGE, from, to, std::move(fn));
}
// end is set to 0 but never read for FROM rows.
CutsceneStep from(double from, Fn fn) { return window(CutsceneStep::FROM, from, 0.0, std::move(fn)); }
// Any who other than CAPTION or SAY2 is treated as SAY. Captions take no side, and SAY and SAY2
// rows get the two sides given here, not one per row.
void lines(CutsceneScript& script, std::initializer_list<Line> rows, int32_t sideSay, int32_t sideSay2) {
    for (const Line& l : rows) {
        if (l.who == CutsceneStep::CAPTION) script << caption(l.at, l.text, l.seconds);
        else if (l.who == CutsceneStep::SAY2) script << say2(l.at, l.text, sideSay2, l.seconds);
        else script << say(l.at, l.text, sideSay, l.seconds);
    }
}

// start 0 only sorts the row to the front; EVERY_FRAME ignores both start and end.
CutsceneStep everyFrame(Fn fn) { return window(CutsceneStep::EVERY_FRAME, 0.0, 0.0, std::move(fn)); }
}  // namespace cut
