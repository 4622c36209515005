// CutsceneIntro2: the scene and its script.
#include "CutsceneIntro2.h"

#include <cmath>

#include "BlenderCamera.h"
#include "CutsceneMath.h"
#include "EffectPortal.h"
#include "EffectResources.h"
#include "InterpolatedValue.h"
#include "PuppetPlayerShip.h"
#include "PuppetSpaceBurger.h"
#include "PuppetZezVazaShip.h"
#include "TextIds.h"

using cutscene::kPi;

CutsceneIntro2::CutsceneIntro2() {
    sceneName = L"CutsceneIntro2";
    const int32_t W = screenW(), H = screenH();
    // W / 2 truncates, so W2 is W for an even width and W - 1 for an odd one; W = 801 gives h =
    // 400 and W2 = 800.
    const float h = static_cast<float>(W / 2), W2 = static_cast<float>(2 * (W / 2));
    addStarfield(0);
    addSun(0xffffffffu, L"godcorona2:0", 0x800080ffu, 0.0f, 0.0f, 1.5f, 2.0f);
    speaker = new PuppetPlayerShip();
    speaker->thrust.speed = 0.5f;
    scene->addTail(speaker);
    const float D = camera->position.z;
    // k is (100 + D) / D for the camera's z. It scales the half screen height for the sprite
    // placed at z = -100; D = 500 and H = 600 give k = 1.2 and y = -364.
    const float k = (100.0f + D) / D;
    addSprite(L"earth:0", 0.0f, k * static_cast<float>(-(H / 2)) - 4.0f, -100.0f);
    PuppetSpaceBurger* burger = new PuppetSpaceBurger();
    burger->position = Vector(h * 2.25f, 0.0f, 0.0f);
    scene->addTail(burger);
    // The camera starts at -W2, and the key at 0.1 s pans it to W2 over 45 s.
    setCameraPosition(-W2, 0.0f);

    const Vector shipStart(0.0f, -50.0f, 0.0f), shipWait(W2 - 75.0f, -50.0f, 0.0f), portalAt(h * 4.5f, 0.0f, 0.0f);
    // Pushes one say2 (second speaker) or say per (time, text) pair, all with the same side and
    // duration.
    auto sayRows = [&](std::initializer_list<std::pair<double, int32_t>> rows, bool second, int32_t side, double s) {
        for (const auto& r : rows) script << (second ? cut::say2(r.first, r.second, side, s) : cut::say(r.first, r.second, side, s));
    };
    script << cut::openRange(0.0, 45.0, [=](double t, double) {
        // Progress is measured from 0.1 s, the same start as the camera key, so ship and camera
        // move together over 45 s; ease type 4 runs from shipStart to shipWait.
        if (speaker) speaker->position = ease(4, shipStart, shipWait, (t - 0.1) / 45.0);
    }) << cut::thrust(40.0, 0, 0.25f)
           << cut::cameraKey(0.1, 1, W2, 0.0f, 45.0) << cut::caption(1.1, TXT_CUTSCENEINTRO2X1, 3.0)
           << cut::caption(5.1, TXT_CUTSCENEINTRO2X2, 4.0) << cut::caption(10.1, TXT_CUTSCENEINTRO2X3, 4.0)
           << cut::caption(21.1, TXT_CUTSCENEINTRO2X4, 4.0) << cut::caption(29.0, TXT_CUTSCENEINTRO2X5, 3.0)
           << cut::caption(37.0, TXT_CUTSCENEINTRO2X6, 5.0) << cut::say(45.0, TXT_CUTSCENEINTRO2X7, 1, 4.0)
           << cut::say(49.0, TXT_CUTSCENEINTRO2X8, 1, 3.0) << cut::say(52.0, TXT_CUTSCENEINTRO2X9, 1, 3.0)
           << cut::say(55.0, TXT_CUTSCENEINTRO2X10, 1, 2.0) << cut::cameraKey(55.0, 6, h * 4.0f, 0.0f, 10.0)
           << cut::say(57.0, TXT_CUTSCENEINTRO2X11, 1, 1.75) << cut::say(58.75, TXT_CUTSCENEINTRO2X12, 1, 1.5)
           << cut::caption(58.75, TXT_CUTSCENEINTRO2X13, 5.0) << cut::say(60.25, TXT_CUTSCENEINTRO2X14, 1, 1.25);
    // The order's beeps fade away, halving each second.
    const float beeps[] = {1.0f, 0.75f, 0.5f, 0.25f, 0.125f, 0.0625f};
    // Six beeps, one a second from 61.5 s to 66.5 s, each at beeps[i].
    for (int32_t i = 0; i < 6; ++i) script << cut::sound(61.5 + i, L"speechBeep", beeps[i]);
    script << cut::call(67.5, [=](double, double) {
        portal = new EffectPortal(0xffff0080u, false, portalAt, 0.0f, 2.0f);
        // Inserting before the ship puts the portal ahead of it in the scene list; without a ship
        // it is appended.
        if (speaker) scene->insertBefore(portal, speaker);
        else scene->addTail(portal);
        loop.play(EffectResources::sound(L"plasmaMiss"), Vector(), 0.0f, 0.5f, 1.0f, 3.0);
    }) << cut::soundAt(67.5, L"portalAppear", static_cast<float>(W / 4), 0.0f, 0.0f, 0.0f)
           << cut::call(70.5, [=](double, double) {
        // The second pilot appears at 70.5 s, the moment the range below starts moving it out of
        // the portal.
        speaker2 = new PuppetZezVazaShip();
        speaker2->thrust.speed = 2.0f;
        speaker2->thrust.set(0.25f);
        scene->addTail(speaker2);
    }) << cut::range(70.5, 75.5, [=](double t, double) {
        if (!speaker2) return;
        const double p = (t - 70.5) / 5.0;
        speaker2->position = ease(3, portalAt, Vector(h * 3.5f, 0.0f, 0.0f), p);
        // f = 1 - (1 - p)^2 eases out, so p = 0.5 gives f = 0.75. Scale grows from 0 to 1, and
        // heading runs from -20π at f = 0 to π at f = 1, ten full turns.
        const float f = static_cast<float>(1.0 - (1.0 - p) * (1.0 - p));
        speaker2->scale = Vector(f, f, f);
        speaker2->heading = 21.0f * kPi * f - 20.0f * kPi;
    }) << cut::thrust(75.5, 1, 0.5f) << cut::cameraKey(75.5, 6, h * 2.25f, 0.0f, 5.0)
           << cut::call(75.5, [=](double, double) {
        // The hum pans and fades down while the ship settles in front of the hero.
        loop.setPan(1.0f, 2.0);
        loop.setVolume(0.1f, 5.0);
    }) << cut::range(75.5, 80.5, [=](double t, double) {
        // Eases from 3.5h back to 2.75h over 5 s, the same span as the camera key to 2.25h.
        if (speaker2) speaker2->position = ease(6, Vector(h * 3.5f, 0, 0), Vector(h * 2.75f, 0, 0), (t - 75.5) / 5.0);
    }) << cut::thrust(80.5, 1, 0.25f) << cut::say2(80.5, TXT_CUTSCENEINTRO2X15, 0, 1.0)
           << cut::say(82.5, TXT_CUTSCENEINTRO2X16, 1, 1.0) << cut::say(84.5, TXT_CUTSCENEINTRO2X17, 1, 1.0);
    sayRows({{86.5, TXT_CUTSCENEINTRO2X18}, {90.5, TXT_CUTSCENEINTRO2X19}, {94.5, TXT_CUTSCENEINTRO2X20},
             {98.5, TXT_CUTSCENEINTRO2X21}, {102.5, TXT_CUTSCENEINTRO2X22}, {106.5, TXT_CUTSCENEINTRO2X23}},
            true, 0, 3.0);
    script << cut::say(110.5, TXT_CUTSCENEINTRO2X24, 1, 3.0) << cut::say(114.5, TXT_CUTSCENEINTRO2X25, 1, 4.0)
           << cut::say(119.5, TXT_CUTSCENEINTRO2X26, 1, 3.0) << cut::say(123.5, TXT_CUTSCENEINTRO2X27, 1, 3.0)
           << cut::say2(127.5, TXT_CUTSCENEINTRO2X28, 0, 1.0) << cut::say(129.5, TXT_CUTSCENEINTRO2X29, 1, 3.0)
           << cut::say2(133.5, TXT_CUTSCENEINTRO2X30, 0, 3.0) << cut::say(137.5, TXT_CUTSCENEINTRO2X31, 1, 3.0)
           << cut::say(141.5, TXT_CUTSCENEINTRO2X32, 1, 3.0) << cut::say(145.5, TXT_CUTSCENEINTRO2X33, 1, 3.0)
           << cut::range(149.5, 150.5, [=](double t, double) {
        // Over 1 s the heading goes from π to 0 with ease type 6, turning the second pilot back
        // toward the portal.
        if (speaker2) speaker2->heading = kPi - kPi * InterpolatedValue::interpolate(6, 0.0f, 1.0f, static_cast<float>(t - 149.5));
    }) << cut::thrust(150.5, 1, 0.5f) << cut::cameraKey(150.5, 6, h * 4.5f, 0.0f, 5.0)
           << cut::call(150.5, [=](double, double) {
        // The hum swings back and grows to full volume over 10 s as both ships head into the
        // portal.
        loop.setPan(0.0f, 10.0);
        loop.setVolume(1.0f, 10.0);
    }) << cut::thrust(150.5, 0, 1.0f) << cut::range(150.5, 157.5, [=](double t, double) {
        // The second pilot reaches the portal at 157.5 s. The hero starts 2 s later and arrives at
        // 159.5 s.
        if (speaker2) speaker2->position = ease(5, Vector(h * 2.75f, 0, 0), portalAt, (t - 150.5) / 7.0);
    }) << cut::range(152.5, 159.5, [=](double t, double) {
        if (speaker) speaker->position = ease(5, shipWait, portalAt, (t - 152.5) / 7.0);
    }) << cut::range(157.5, 159.5, [=](double t, double) {
        if (!speaker2) return;
        // d falls from 1 to 0 over 2 s. Scale is d² and heading 4π(1 - d²), so t = 158.5 gives d =
        // 0.5, scale 0.25 and heading 3π: two full turns while shrinking into the portal.
        const float d = static_cast<float>(1.0 - 0.5 * (t - 157.5));
        speaker2->scale = Vector(d * d, d * d, d * d);
        speaker2->heading = 4.0f * kPi * (1.0f - d * d);
    }) << cut::thrust(159.5, 0, 0.25f) << cut::call(159.5, [=](double, double) { removeSpeaker(speaker2); })
           << cut::range(159.5, 161.5, [=](double t, double) {
        if (!speaker) return;
        // Same shrink and spin as the second pilot, started 2 s later for the hero.
        const float d = static_cast<float>(1.0 - 0.5 * (t - 159.5));
        speaker->scale = Vector(d * d, d * d, d * d);
        speaker->heading = 4.0f * kPi * (1.0f - d * d);
    }) << cut::call(161.5, [=](double, double) {
        removeSpeaker(speaker);
        // The portal closes only after both ships are removed; the null check skips this if it was
        // never made.
        if (portal) portal->setState(EffectPortal::STATE_CLOSING, false, 0.0);
    }) << cut::soundAt(161.5, L"portalDisappear", 0.0f, 0.0f, 0.0f, 0.0f)
           << cut::call(161.5, [=](double, double) { loop.stop(1.0); }) << cut::ring(163.5) << cut::end(165.5);
}
