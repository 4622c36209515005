// CutsceneEnterBlackHole: the scene and its script.
#include "CutsceneEnterBlackHole.h"

#include <cmath>

#include "CutsceneMath.h"
#include "EffectEnergyPull.h"
#include "EffectResources.h"
#include "PuppetEggCityFrag.h"
#include "PuppetPlayerShip.h"
#include "PuppetZezVazaShip.h"
#include "TextIds.h"

using cutscene::kPi;

CutsceneEnterBlackHole::CutsceneEnterBlackHole() {
    sceneName = L"CutsceneEnterBlackHole";
    music = EffectResources::stream(L"musicTheme");
    const int32_t W = screenW(), H = screenH();
    const float h = static_cast<float>(W / 2), H2 = static_cast<float>(H / 2);
    addStarfield(0);
    scene->addTail(new EffectEnergyPull(2, Vector(0.0f, H2, 0.0f), 0.0f, 1.0, 6.0f, 10.0));
    // Sixteen fragments start at h*3.5: fragment i has scale 0.5 + 0.5*i/15 and speed 20 +
    // 30*i/15, so fragment 15 is full size at 50. Angles span 3pi/4 to 5pi/4, where cos is
    // negative, so every fragment flies left.
    for (int32_t i = 0; i < 16; ++i) {
        const float u = draw();
        PuppetEggCityFrag* frag = new PuppetEggCityFrag();
        frag->position = Vector(h * 3.5f, 0.0f, 0.0f);
        const float s = 0.5f + 0.5f * static_cast<float>(i) / 15.0f;
        frag->scale = Vector(s, s, s);
        const float a = 3.0f * kPi / 4.0f + u * kPi / 2.0f;
        const float speed = 20.0f + 30.0f * static_cast<float>(i) / 15.0f;
        frag->velocityX = speed * std::cos(a);
        frag->velocityY = speed * std::sin(a);
        scene->addTail(frag);
    }
    // The hero starts where the camera is centred, at h*2, with low thrust.
    speaker = new PuppetPlayerShip();
    speaker->thrust.speed = 0.5f;
    speaker->thrust.set(0.25f);
    speaker->position = Vector(h * 2.0f, 0.0f, 0.0f);
    scene->addTail(speaker);
    // The second ship waits far right at h*8, turned pi from the hero's heading.
    speaker2 = new PuppetZezVazaShip();
    speaker2->thrust.set(0.5f);
    speaker2->thrust.speed = 0.5f;
    speaker2->position = Vector(h * 8.0f, 0.0f, 0.0f);
    speaker2->heading = kPi;
    scene->addTail(speaker2);
    setCameraPosition(h * 2.0f, 0.0f);

    cut::lines(script, {
        {3.1, cut::SAY, TXT_CUTSCENEENTERBLACKHOLE1, 3},   {7.1, cut::SAY, TXT_CUTSCENEENTERBLACKHOLE2, 3},
        {11.1, cut::CAPTION, TXT_CUTSCENEENTERBLACKHOLE3, 2},  {14.1, cut::CAPTION, TXT_CUTSCENEENTERBLACKHOLE4, 3},
        {18.1, cut::SAY, TXT_CUTSCENEENTERBLACKHOLE5, 2},  {25.1, cut::SAY2, TXT_CUTSCENEENTERBLACKHOLE6, 2},
        {28.1, cut::SAY2, TXT_CUTSCENEENTERBLACKHOLE7, 3},  {31.1, cut::SAY, TXT_CUTSCENEENTERBLACKHOLE8, 5},
        {37.1, cut::SAY, TXT_CUTSCENEENTERBLACKHOLE9, 2},  {39.1, cut::SAY2, TXT_CUTSCENEENTERBLACKHOLE10, 2},
        {41.1, cut::SAY, TXT_CUTSCENEENTERBLACKHOLE11, 2}, {43.1, cut::SAY2, TXT_CUTSCENEENTERBLACKHOLE12, 3},
        {47.1, cut::SAY, TXT_CUTSCENEENTERBLACKHOLE13, 3}, {51.1, cut::SAY2, TXT_CUTSCENEENTERBLACKHOLE14, 3},
        {55.1, cut::SAY2, TXT_CUTSCENEENTERBLACKHOLE15, 2}, {58.1, cut::SAY, TXT_CUTSCENEENTERBLACKHOLE16, 3},
        {66.1, cut::SAY, TXT_CUTSCENEENTERBLACKHOLE17, 2}, {69.1, cut::SAY, TXT_CUTSCENEENTERBLACKHOLE18, 2},
        {72.1, cut::SAY, TXT_CUTSCENEENTERBLACKHOLE19, 5}, {78.1, cut::SAY2, TXT_CUTSCENEENTERBLACKHOLE20, 2},
        {81.1, cut::SAY2, TXT_CUTSCENEENTERBLACKHOLE21, 2}, {84.1, cut::SAY2, TXT_CUTSCENEENTERBLACKHOLE22, 3},
        {88.1, cut::SAY2, TXT_CUTSCENEENTERBLACKHOLE23, 2}, {91.1, cut::SAY2, TXT_CUTSCENEENTERBLACKHOLE24, 9},
        {101.1, cut::SAY, TXT_CUTSCENEENTERBLACKHOLE25, 3}, {104.1, cut::SAY2, TXT_CUTSCENEENTERBLACKHOLE26, 2},
        {107.1, cut::SAY, TXT_CUTSCENEENTERBLACKHOLE27, 2}, {111.1, cut::SAY2, TXT_CUTSCENEENTERBLACKHOLE28, 2},
    }, 0, 0);
    // The second ship eases from h*4 to h*2.5 over 20.1 to 25.1 s, stopping 0.5h right of the hero
    // before its first line at 25.1 s.
    script << cut::range(20.1, 25.1, [=](double t, double) {
        speaker2->position = ease(3, Vector(h * 4.0f, 0, 0), Vector(h * 2.5f, 0, 0), (t - 20.1) / 5.0);
    }) << cut::thrust(23.1, 1, 0.25f) << cut::cameraKey(23.1, 6, h * 2.25f, 0.0f, 2.0)
           << cut::cameraKey(60.1, 6, 0.0f, 0.0f, 3.0) << cut::call(60.1, [=](double, double) {
        // The rumble starts as the camera pans to x 0 at 60.1 s.
        loop.play(EffectResources::sound(L"rumble"), Vector(), 0.0f, 1.0f, 1.0f, 3.0);
    }) << cut::cameraKey(64.1, 6, h * 2.25f, 0.0f, 3.0)
           << cut::call(64.1, [=](double, double) { loop.setVolume(0.01f, 3.0); })
           << cut::range(103.1, 104.1, [=](double t, double) { speaker->heading = static_cast<float>((t - 103.1) * kPi); })
           << cut::thrust(109.1, 0, 1.0f) << cut::range(111.1, 116.1, [=](double t, double) {
        // The hero glides from h*2 to (0, H2*0.75) over 111.1 to 116.1 s.
        speaker->position = ease(6, Vector(h * 2.0f, 0, 0), Vector(0.0f, H2 * 0.75f, 0.0f), (t - 111.1) / 5.0);
    }) << cut::cameraKey(112.1, 6, 0.0f, 0.0f, 5.0) << cut::call(112.1, [=](double, double) { loop.setVolume(1.0f, 5.0); })
           << cut::range(113.1, 116.1, [=](double t, double) {
        // c is the square of window progress over 113.1 to 116.1 s: at 114.6 s it is 0.25, giving
        // scale 0.75. At 116.1 s scale is 0 and heading has turned 13pi, 6.5 turns, the moment the
        // ring sounds.
        const float c = static_cast<float>(((t - 113.1) / 3.0) * ((t - 113.1) / 3.0));
        speaker->scale = Vector(1.0f - c, 1.0f - c, 1.0f - c);
        speaker->heading = kPi - 13.0f * kPi * c;
    }) << cut::ring(116.1) << cut::end(118.1);
}
