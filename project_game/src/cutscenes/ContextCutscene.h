// ContextCutscene: the base of the story cutscenes that an overlay stack plays at a chapter's
// start. A subclass builds its scene in its constructor (puppets, effects, the camera's start) and
// fills its script; every frame the script runs on the cutscene's own clock, then the scene ticks.
// The scene is seen through the moving camera; the caption line sits in a layer of its own that
// the camera does not move. Not in the class registry: the overlay stack makes them directly.
#pragma once

#include <cstdint>
#include <vector>

#include "ContextBlender.h"
#include "CutsceneScript.h"
#include "TextUtils.h"
#include "Vector.h"

class EffectPortal;
class EffectSun;
class MessageLines;
class PuppetSpaceship;
class Renderable;
class SoundLoop;
class SoundStream;
class Starfield;

class ContextCutscene : public ContextBlender {
public:
    ContextCutscene();
    ~ContextCutscene() override;

    void tickFrame() override;
    void activate(bool bFirst) override;
    void deactivate(bool bClosing) override;
    void tickContents(double total, double dt) override;

    void showCaption(const UString& text, double seconds);
    // Nothing at all (no bubble, no beep) while the speaker is missing.
    void say(const UString& text, int32_t side, double seconds);
    void say2(const UString& text, int32_t side, double seconds);
    // The bubble beside the puppet: side 0 to its right, 1 to its left (drawn mirrored), its wrap
    // width cut so that it ends 5 units inside the edge of the view it grows towards.
    void sayFrom(PuppetSpaceship* puppet, const UString& text, int32_t side, double seconds);
    // A glide from wherever the chain stands to (x, y) at the camera's current depth.
    void addCameraKey(int32_t style, float x, float y, double seconds);
    // The camera at (x, y) at once; every glide stops.
    void setCameraPosition(float x, float y);

    // The screen stack's hyperspace ring grows in (the next cutscene or the game fades it out).
    static void raiseRing();
    // The screen size the scripts compute their places from.
    static int32_t screenW();
    static int32_t screenH();
    // One draw of the engine's generator in [0, 1).
    static float draw();

    // Scene makers shared by the scripts; each appends what it makes to the scene.
    Starfield* addStarfield(int32_t style, float scale = 1.0f);
    EffectSun* addSun(UColor tint, const wchar_t* glowSkin, UColor glow, float x, float y, float sunScale,
                      float glowSize);
    Renderable* addSprite(const wchar_t* skin, float x, float y, float z = 0.0f);
    EffectPortal* addPortal(UColor tint, bool mirror, float x, float size, bool open);
    // interpolate(style, from, to, p) of the scripts, p clamped to [0, 1].
    static Vector ease(int32_t style, const Vector& from, const Vector& to, double p);
    // A one-shot sound that plays out on its own (a released temporary loop): pitch factor,
    // volume, pan from x, then a pan glide when panSeconds > 0.
    static void playOut(const wchar_t* sound, float x, float pitch, float volume, float panTo = 0.0f,
                        double panSeconds = 0.0);
    // One pick of a sound group, played out at x.
    static void playPluck(float x, float pitch, float volume);
    // The portal exit three scenes share: the hero's ship, thrust 1, flies linearly from the left
    // edge into a portal open eight half-widths to the right while the camera follows for 8 s; from
    // 6.1 s the hum plays and the ship shrinks in spinning; at 9.1 s it is gone, the portal closes.
    void buildPortalExit(UColor tint, int32_t starStyle, EffectPortal*& portal, SoundLoop& loop);
    // The dive of the portal exit and of the black hole's: the hero's ship at the thrust flies in
    // from the left eight half-widths to the right with the camera following; from 6.1 s the hum
    // plays and the ship shrinks spinning until 9.1 s.
    void addDive(float thrust, const wchar_t* hum, SoundLoop& loop);
    // The portal entry three scenes share: at 1.1 s a portal opens at (x, 0) with its hum; at 3.1 s
    // the ship comes out spinning and growing over 3 s, easing from there to `to` while the camera
    // glides to cameraX; at 6.1 s the portal closes.
    void addPortalEntryRows(UColor tint, float x, const Vector& to, float cameraX, EffectPortal*& portal,
                            SoundLoop& loop);
    // Unlinks and deletes the ship and clears its slot.
    void removeSpeaker(PuppetSpaceship*& slot);

    SoundStream* music = nullptr;         // not owned
    QelBase* scene = nullptr;             // first child
    Context* captionLayer = nullptr;      // second child
    PuppetSpaceship* speaker = nullptr;   // in scene
    PuppetSpaceship* speaker2 = nullptr;  // in scene
    MessageLines* captions = nullptr;     // in captionLayer
    CutsceneScript script;
    // The cutscene's name in the log.
    const wchar_t* sceneName = L"ContextCutscene";
    // How often say and say2 found their speaker missing (for the tests).
    int32_t silentSays = 0;
    // Above 0: every frame advances the clocks by this many seconds whatever the frame took (the
    // start-up player of the stacks).
    double fixedStep = 0.0;
    // Moments worth a picture on the cutscene's clock: each line shortly after it appears, each
    // camera move at its middle.
    std::vector<double> keyMoments;
};
