// CutsceneSpaceBurger: the scene and its script.
#include "CutsceneSpaceBurger.h"

#include "Corona.h"
#include "EffectResources.h"
#include "PuppetPlayerShip.h"
#include "PuppetSpaceBurger.h"
#include "TextIds.h"

namespace {
// The corona starts at zero scale, so it stays invisible until the halos helper below gives it a
// size.
Corona* halo(QelBase* scene, UColor tint) {
    Corona* c = new Corona(EffectResources::skin(L"godcorona2:0"), 0.0f, 1.0);
    c->color = tint;
    c->scale = Vector(0.0f, 0.0f, 1.0f);
    scene->addTail(c);
    return c;
}
}  // namespace

CutsceneSpaceBurger::CutsceneSpaceBurger() {
    sceneName = L"CutsceneSpaceBurger";
    const int32_t W = screenW(), H = screenH();
    const float h = static_cast<float>(W / 2), H2 = static_cast<float>(H / 2);
    addStarfield(0);
    addSun(0xff0000ffu, L"godcorona2:0", 0xff000080u, -(h * 3.0f), H2, 1.0f, 2.0f);
    haloA = halo(scene, 0xff0080ffu);
    haloB = halo(scene, 0xff00ffffu);
    // The burger is added with no pointer kept; the script never touches it again.
    scene->addTail(new PuppetSpaceBurger());
    speaker = new PuppetPlayerShip();
    // Only the thrust speed is set here; the level is set later by the thrust rows at 8.1 and 49.1
    // s.
    speaker->thrust.speed = 0.5f;
    scene->addTail(speaker);
    // The camera starts far left at -4h and, by the key at 0.1 s, pans to -0.25h over 10 s.
    setCameraPosition(-(h * 4.0f), 0.0f);

    // Sets both halos from one factor s, with A at 2.5s and B at 1.5s, so s = 1 gives 2.5 and 1.5.
    // The window 18.1–18.6 ramps s from 0 to 1 in half a second; the window 22.1–22.6 takes it
    // from 1 back to 0.
    auto halos = [=](double s) {
        const float a = static_cast<float>(2.5 * s), b = static_cast<float>(1.5 * s);
        haloA->scale = Vector(a, a, 1.0f);
        haloB->scale = Vector(b, b, 1.0f);
    };
    // The ship's resting point during the talk; the 0.1–10.1 and 49.1–55.1 moves end and start
    // there.
    const Vector waitAt(h * -0.5f, -50.0f, 0.0f);
    script << cut::cameraKey(0.1, 3, h * -0.25f, 0.0f, 10.0) << cut::openRange(0.1, 10.1, [=](double t, double) {
        // The open window skips t = 0.1 itself; p runs 0 to 1 over 10 s from -5h.
        speaker->position = ease(3, Vector(h * -5.0f, 0, 0), waitAt, (t - 0.1) / 10.0);
    }) << cut::thrust(8.1, 0, 0.25f) << cut::say(10.1, TXT_CUTSCENESPACEBURGER1, 1, 2.0)
           << cut::musicVolume(10.1, 0.01f, 2.0) << cut::say(13.1, TXT_CUTSCENESPACEBURGER2, 1, 4.0)
           << cut::say(18.1, TXT_CUTSCENESPACEBURGER3, 1, 2.0) << cut::stream(18.1, L"soundHallelujah")
           << cut::openRange(18.1, 18.6, [=](double t, double) { halos(2.0 * (t - 18.1)); })
           << cut::caption(21.1, TXT_CUTSCENESPACEBURGER4, 2.0)
           << cut::openRange(22.1, 22.6, [=](double t, double) { halos(1.0 - 2.0 * (t - 22.1)); })
           << cut::say(24.1, TXT_CUTSCENESPACEBURGER5, 1, 2.0) << cut::caption(26.1, TXT_CUTSCENESPACEBURGER6, 3.0)
           << cut::musicVolume(26.1, 1.0f, 5.0) << cut::caption(30.1, TXT_CUTSCENESPACEBURGER7, 3.0)
           << cut::say(34.1, TXT_CUTSCENESPACEBURGER8, 1, 3.0) << cut::caption(38.1, TXT_CUTSCENESPACEBURGER9, 5.0)
           << cut::say(44.1, TXT_CUTSCENESPACEBURGER10, 1, 3.0) << cut::caption(48.1, TXT_CUTSCENESPACEBURGER11, 3.0)
           << cut::say(49.1, TXT_CUTSCENESPACEBURGER12, 1, 3.0) << cut::thrust(49.1, 0, 1.0f)
           << cut::openRange(49.1, 55.1, [=](double t, double) {
        // Leaves from waitAt toward (1.5h, -H2) over 6 s; the ring row at 55.1 follows, when this
        // window closes.
        speaker->position = ease(2, waitAt, Vector(h * 1.5f, -H2, 0), (t - 49.1) / 6.0);
    }) << cut::ring(55.1) << cut::end(57.1);
}
