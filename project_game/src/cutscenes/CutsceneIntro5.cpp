// CutsceneIntro5: the scene and its script.
#include "CutsceneIntro5.h"

#include <algorithm>
#include <cmath>

#include "CutsceneMath.h"
#include "EffectEnergyPull.h"
#include "EffectPortal.h"
#include "EffectResources.h"
#include "PuppetEggCannon.h"
#include "PuppetPlayerShip.h"
#include "TextIds.h"

using cutscene::kPi;

CutsceneIntro5::CutsceneIntro5() {
    sceneName = L"CutsceneIntro5";
    const int32_t W = screenW();
    const float h = static_cast<float>(W / 2), quarter = static_cast<float>(W / 4);
    addStarfield(0);
    portal = new EffectPortal(0xffff0080u, true, Vector(-quarter, 0.0f, 0.0f), 0.0f, 2.0f);
    // The portal is already open when the scene begins, so the hero can come straight out of it.
    portal->setState(EffectPortal::STATE_OPEN, false, 0.0);
    scene->addTail(portal);
    const Vector cannonAt(h - 110.0f, 0.0f, 0.0f);
    cannonBack = new PuppetEggCannon(0, 1);
    cannonBack->position = cannonAt;
    scene->addTail(cannonBack);
    // The front frame goes after the back one in the scene list. The ship and the energy pull are
    // later slotted between or after these two.
    cannonFront = new PuppetEggCannon(1, 1);
    cannonFront->position = cannonAt;
    scene->addTail(cannonFront);

    // The pilot's free bubbles stand at the right edge of the view, drawn mirrored.
    auto bubbleAt = [=](double at, int32_t text, double seconds) {
        return cut::bubble(at, 0, false, h - 5.0f - 20.0f, 70.0f, -1.0f, text, seconds, L"speechBeep");
    };
    script << cut::call(0.1, [=](double, double) {
        // The hum is placed at the portal's x, -quarter.
        loop.play(EffectResources::sound(L"plasmaMiss"), Vector(-quarter, 0.0f, 0.0f), 0.0f, 0.5f, 1.0f, 1.0);
    }) << cut::call(2.1, [=](double, double) {
        speaker = new PuppetPlayerShip();
        speaker->thrust.set(0.25f);
        // Inserted before the front frame, the ship sits between the two cannon frames in the
        // scene list.
        scene->insertBefore(speaker, cannonFront);
    }) << cut::call(2.1, [=](double, double) { playOut(L"skid", -quarter, 1.0f, 1.0f, 1.0f, 2.5); })
           << cut::range(2.1, 5.1, [=](double t, double) {
        if (!speaker) return;
        const double p = (t - 2.1) / 3.0;
        speaker->position = ease(3, Vector(-quarter, 0, 0), Vector(h, 0, 0), p);
        // e = 1 - (1 - p)^2, so p = 0.5 gives e = 0.75. Heading runs from -12π to π, six full
        // turns while growing from 0 to full size.
        const float e = static_cast<float>(1.0 - (1.0 - p) * (1.0 - p));
        speaker->scale = Vector(e, e, e);
        speaker->heading = 13.0f * kPi * e - 12.0f * kPi;
    }) << cut::call(5.1, [=](double, double) {
        // Once the hero is out, the portal closes and its hum fades over 1 s.
        portal->setState(EffectPortal::STATE_CLOSING, false, 0.0);
        loop.setVolume(0.0f, 1.0);
    }) << cut::soundAt(5.1, L"portalDisappear", -quarter, 0.0f, 0.0f, 0.0f)
           << bubbleAt(7.1, TXT_CUTSCENEINTRO5X1, 2.0) << bubbleAt(10.1, TXT_CUTSCENEINTRO5X2, 3.0)
           << bubbleAt(15.1, TXT_CUTSCENEINTRO5X3, 3.0) << cut::call(20.1, [=](double, double) {
        // The pull is inserted after the back cannon frame, centred at h.
        scene->insertAfter(new EffectEnergyPull(1, Vector(h, 0.0f, 0.0f), 0.0f, 1.0, 8.0f, 0.125), cannonBack);
        rumbleLoop.play(EffectResources::sound(L"rumble"), Vector(), 0.0f, 1.0f, 1.0f, 5.0);
        rumbleLoop.setPitch(2.0f, 5.0);
    }) << cut::caption(20.1, TXT_CUTSCENEINTRO5X4, 2.0) << cut::from(20.1, [=](double t, double) {
        // The shake amplitude grows 0.125 per second, from 0 to 3 over 8 s, then stays at 3.
        const float a = 3.0f * std::clamp(static_cast<float>((t - 20.1) * 0.125), 0.0f, 1.0f);
        // f is the fractional part of 2πt less 0.25, so it lies in [-0.25, 0.75) and cycles
        // quickly.
        const float f = static_cast<float>(std::fmod(2.0 * kPi * t, 1.0)) - 0.25f;
        // Both frames jitter around the starting x h - 110 by cos(6πf) and sin(4πf) times a, and
        // always share one position.
        const Vector at(h - 110.0f + a * std::cos(6.0f * kPi * f), a * std::sin(4.0f * kPi * f), 0.0f);
        cannonBack->position = at;
        cannonFront->position = at;
    }) << cut::caption(23.1, TXT_CUTSCENEINTRO5X5, 3.0) << cut::call(26.1, [=](double, double) {
        // The ship faces left at full thrust and full size for its escape.
        if (!speaker) return;
        speaker->thrust.set(1.0f);
        speaker->heading = kPi;
        speaker->scale = Vector(1.0f, 1.0f, 1.0f);
    }) << cut::sound(26.1, L"whistle", 1.0f) << cut::range(26.1, 27.1, [=](double t, double) {
        // Over 1 s the ship eases to x = -100 - h, y = -50, past the left edge of a view centred
        // on 0.
        if (speaker) speaker->position = ease(1, Vector(h, 0, 0), Vector(-100.0f - h, -50.0f, 0.0f), t - 26.1);
    }) << cut::ring(27.1) << cut::call(27.1, [=](double, double) { rumbleLoop.stop(0.5); }) << cut::end(28.1);
}
