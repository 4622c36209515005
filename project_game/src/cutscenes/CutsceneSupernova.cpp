// CutsceneSupernova: the scene, its pulses and the explosion.
#include "CutsceneSupernova.h"

#include <algorithm>

#include "BlenderCamera.h"
#include "EffectFlash.h"
#include "EffectResources.h"
#include "EffectRing.h"
#include "EffectSupernovaPlanet.h"
#include "GameController.h"
#include "GameObject.h"
#include "Starfield.h"
#include "TextIds.h"

// Callable from the capture-less lambda at 11.1 s, so it needs no object; every pulse plays the
// same sound at the given pitch and volume.
void CutsceneSupernova::blast(float pitch, float volume) { playOut(L"supernovaBlast", 0.0f, pitch, volume); }

CutsceneSupernova::CutsceneSupernova() {
    sceneName = L"CutsceneSupernova";
    const int32_t W = screenW();
    const float h = static_cast<float>(W / 2);
    // The starfield is switched to variant 1 in this scene only.
    addStarfield(0)->setVariant(1);
    // The planet sits at 10h; the camera keys at 16.1 and 101.1 s pan to it, and the one at 31.1 s
    // pans back to 2h.
    planet = new EffectSupernovaPlanet(Vector(h * 10.0f, 0.0f, 0.0f), 0.0f);
    scene->addTail(planet);
    addPortalEntryRows(0xff0000ccu, 0.0f, Vector(h * 2.0f, 0.0f, 0.0f), h * 2.0f, portal, loop);

    // All spoken rows use side 0; the integer seconds convert to double.
    cut::lines(script, {
        {8.1, cut::SAY, TXT_CUTSCENESUPERNOVA1, 2},   {13.1, cut::SAY, TXT_CUTSCENESUPERNOVA2, 2},
        {19.1, cut::CAPTION, TXT_CUTSCENESUPERNOVA3, 3},   {27.1, cut::CAPTION, TXT_CUTSCENESUPERNOVA4, 3},
        {35.1, cut::SAY, TXT_CUTSCENESUPERNOVA5, 2},  {39.1, cut::SAY, TXT_CUTSCENESUPERNOVA6, 3},
        {43.1, cut::CAPTION, TXT_CUTSCENESUPERNOVA7, 3},   {47.1, cut::CAPTION, TXT_CUTSCENESUPERNOVA8, 3},
        {51.1, cut::CAPTION, TXT_CUTSCENESUPERNOVA9, 3},   {55.1, cut::SAY, TXT_CUTSCENESUPERNOVA10, 3},
        {59.1, cut::SAY, TXT_CUTSCENESUPERNOVA11, 4}, {64.1, cut::SAY, TXT_CUTSCENESUPERNOVA12, 3},
        {68.1, cut::CAPTION, TXT_CUTSCENESUPERNOVA13, 3},  {72.1, cut::CAPTION, TXT_CUTSCENESUPERNOVA14, 4},
        {77.1, cut::CAPTION, TXT_CUTSCENESUPERNOVA15, 3},  {81.1, cut::CAPTION, TXT_CUTSCENESUPERNOVA16, 3},
        {85.1, cut::CAPTION, TXT_CUTSCENESUPERNOVA17, 3},  {89.1, cut::SAY, TXT_CUTSCENESUPERNOVA18, 3},
        {93.1, cut::CAPTION, TXT_CUTSCENESUPERNOVA19, 3},  {97.1, cut::CAPTION, TXT_CUTSCENESUPERNOVA20, 3},
        {101.1, cut::CAPTION, TXT_CUTSCENESUPERNOVA21, 3}, {105.1, cut::CAPTION, TXT_CUTSCENESUPERNOVA22, 2},
        {108.1, cut::CAPTION, TXT_CUTSCENESUPERNOVA23, 2}, {112.1, cut::CAPTION, TXT_CUTSCENESUPERNOVA24, 3},
    }, 0, 0);
    // An opening shake paired with a half-pitch, half-volume blast.
    script << cut::shake(11.1, 0.1f, 2.0) << cut::call(11.1, [](double, double) { blast(0.5f, 0.5f); })
           << cut::cameraKey(16.1, 6, h * 10.0f, 0.0f, 3.0) << cut::range(22.1, 101.1, [=](double, double dt) {
        // blastTimer is shared by both pulse windows, so the second phase starts with whatever
        // time the first left.
        blastTimer += dt;
        if (blastTimer < blastInterval) return;
        blastTimer = 0.0;
        // The next gap is random, 0.75 + 1.25 × draw(); with draw() = 0.5 it is 1.375 s. The shake
        // lasts exactly that gap, so each shake ends as the next pulse comes.
        const double r = 0.75 + 1.25 * draw();
        planet->spawnShard(1.7f);
        if (BlenderCamera* camera = getBlenderCamera()) camera->shake(0.019, r);
        blastInterval = r;
        blast(0.55f, 0.25f);
        ++pulses;
    }) << cut::cameraKey(31.1, 6, h * 2.0f, 0.0f, 3.0) << cut::cameraKey(101.1, 6, h * 10.0f, 0.0f, 3.0)
           << cut::range(101.1, 112.1, [=](double t, double dt) {
        // The second phase ramps everything with e.
        blastTimer += dt;
        if (blastTimer < blastInterval) return;
        // e goes from 0 to 1 over 101.1–111.1 and is clamped at 1 for the final second.
        const double e = std::clamp((t - 101.1) / 10.0, 0.0, 1.0);
        blastTimer = 0.0;
        // At e = 0.5 (106.1 s), the gap is 0.55 s, the shard size 4.5, the shake 0.055, the pitch
        // 0.75 and the volume 0.5. At e = 1 pulses come every 0.1 s.
        const double s = 1.0 - 0.9 * e;
        planet->spawnShard(static_cast<float>(1.0 + 7.0 * e));
        if (BlenderCamera* camera = getBlenderCamera()) camera->shake(0.01 + 0.09 * e, s);
        blastInterval = s;
        blast(static_cast<float>(0.5 + 0.5 * e), static_cast<float>(e));
        ++pulses;
    }) << cut::call(112.1, [=](double, double) {
        // Every explosion effect is centered on the planet's x of 10h.
        const float x = h * 10.0f;
        Skin* ring = EffectResources::skin(L"ringB:0");
        // Three rings share one skin and differ only in tint and last argument.
        scene->addTail(new EffectRing(ring, 0xff0080ffu, x, 0.0f, 0.0f, 1200.0f, 0.25, 1.0));
        scene->addTail(new EffectRing(ring, 0xff00ccffu, x, 0.0f, 0.0f, 1200.0f, 0.25, 0.8));
        scene->addTail(new EffectRing(ring, 0xffffffffu, x, 0.0f, 0.0f, 1200.0f, 0.25, 0.6));
        // A large flash at the same point completes the blast; the shake, sound and ring rows fire
        // in the same frame.
        scene->addTail(new EffectFlash(EffectResources::skin(L"flareBig:0"), 0xffffffffu, x, 0.0f, 0.0f, 16.0f, 0.1));
        // The running game's screen shakes too (this machine's view of it only).
        if (GameController* gc = GameController::find()) gc->local_shakeScreen(0.12f, 2.5f);
    }) << cut::soundAt(112.1, L"explosionBoss", 0.0f, 0.0f, -0.5f, -0.5f) << cut::ring(115.1)
           << cut::musicVolume(115.1, 0.0f, 1.0) << cut::end(116.1);
}
