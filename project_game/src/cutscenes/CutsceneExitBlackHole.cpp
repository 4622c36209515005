// CutsceneExitBlackHole: the scene and its script.
#include "CutsceneExitBlackHole.h"

#include "CutsceneMath.h"
#include "EffectEnergyPull.h"
#include "EffectResources.h"
#include "PuppetPlayerShip.h"
#include "Starfield.h"
#include "TextIds.h"

using cutscene::kPi;

CutsceneExitBlackHole::CutsceneExitBlackHole() {
    sceneName = L"CutsceneExitBlackHole";
    const int32_t W = screenW(), H = screenH();
    const float h = static_cast<float>(W / 2), H2 = static_cast<float>(H / 2);
    // An energy pull sits at the origin, where the hero reappears at 3.1 s.
    addStarfield(0)->setVariant(2);
    scene->addTail(new EffectEnergyPull(2, Vector(), 0.0f, 1.0, 6.0f, 10.0));
    speaker = new PuppetPlayerShip();
    speaker->thrust.speed = 0.5f;
    speaker->thrust.set(1.0f);
    // The hero and the sputnik both wait at -h*4, left of the camera at h.
    speaker->position = Vector(-h * 4.0f, 0.0f, 0.0f);
    scene->addTail(speaker);
    sputnik = addSprite(L"sputnik:0", -h * 4.0f, 0.0f);
    setCameraPosition(h, 0.0f);

    script << cut::call(0.1, [=](double, double) {
        loop.play(EffectResources::sound(L"rumble"), Vector(), 0.0f, 1.0f, 1.0f, 1.0);
    }) << cut::range(3.1, 8.1, [=](double t, double) {
        // Over 3.1 to 8.1 s the hero moves from the origin to h*3 while e = 1-(1-p)^2 grows its
        // scale from 0. Heading 20pi*e - 20pi unwinds ten turns to 0; at p 0.5, e 0.75 gives scale
        // 0.75 and heading -5pi.
        const double p = (t - 3.1) / 5.0;
        speaker->position = ease(3, Vector(), Vector(h * 3.0f, 0, 0), p);
        const float e = static_cast<float>(1.0 - (1.0 - p) * (1.0 - p));
        speaker->scale = Vector(e, e, e);
        speaker->heading = 20.0f * kPi * e - 20.0f * kPi;
    }) << cut::thrust(4.1, 0, 0.25f) << cut::cameraKey(4.1, 6, h * 3.0f, 0.0f, 3.0)
           << cut::call(4.1, [=](double, double) { loop.stop(3.0); }) << cut::say(9.1, TXT_CUTSCENEEXITBLACKHOLE1, 0, 2.0)
           << cut::sound(12.1, L"whistle", 1.0f)
           << cut::range(12.1, 12.6, [=](double t, double) { speaker->heading = static_cast<float>((t - 12.1) * 2.0 * kPi); })
           << cut::sound(13.1, L"whistle", 1.0f) << cut::range(13.1, 13.6, [=](double t, double) {
        // The second look swings heading from pi back to 0, undoing the turn at 12.1 s.
        speaker->heading = static_cast<float>(kPi - (t - 13.1) * 2.0 * kPi);
    }) << cut::say(15.1, TXT_CUTSCENEEXITBLACKHOLE2, 0, 2.0) << cut::say(18.1, TXT_CUTSCENEEXITBLACKHOLE3, 0, 2.0)
           << cut::say(21.1, TXT_CUTSCENEEXITBLACKHOLE4, 0, 3.0) << cut::say(26.1, TXT_CUTSCENEEXITBLACKHOLE5, 0, 2.0)
           << cut::cameraKey(28.1, 6, h * 3.5f, 0.0f, 3.0) << cut::range(28.1, 43.1, [=](double t, double) {
        // Over 15 s the sputnik crosses from (h*4.5, -H2) to (h*3, H2*1.2), halving in scale and
        // turning half a circle; updateVisuals follows each change.
        const double p = (t - 28.1) / 15.0;
        sputnik->position = ease(1, Vector(h * 4.5f, -H2, 0), Vector(h * 3.0f, H2 * 1.2f, 0), p);
        const float s = static_cast<float>(1.0 - 0.5 * p);
        sputnik->scale = Vector(s, s, s);
        sputnik->rotation.z = static_cast<float>(p * kPi);
        sputnik->updateVisuals();
    }) << cut::caption(36.1, TXT_CUTSCENEEXITBLACKHOLE6, 2.0) << cut::caption(39.1, TXT_CUTSCENEEXITBLACKHOLE7, 4.0)
           << cut::ring(45.1) << cut::musicVolume(45.1, 0.0f, 1.0) << cut::end(47.1);
}
