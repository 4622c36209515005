// CutsceneZezVazaLeaves: the scene and its script.
#include "CutsceneZezVazaLeaves.h"

#include "CutsceneMath.h"
#include "EffectResources.h"
#include "PuppetPlayerShip.h"
#include "PuppetZezVazaShip.h"
#include "TextIds.h"

using cutscene::kPi;

CutsceneZezVazaLeaves::CutsceneZezVazaLeaves() {
    sceneName = L"CutsceneZezVazaLeaves";
    music = EffectResources::stream(L"musicTheme");
    const int32_t W = screenW(), H = screenH();
    // Both halves are taken in integers before the conversion, so odd screen sizes round down.
    const float h = static_cast<float>(W / 2), H2 = static_cast<float>(H / 2);
    addStarfield(0);
    // The sun stands a half-width left of the origin, where the hero ends its flight in.
    addSun(0xffffffffu, L"godcorona2:0", 0x800080ffu, -h, static_cast<float>(H / 4 + 50), 1.0f, 1.5f);
    addSprite(L"planets:0", h * 0.8f, H2 * -0.6f);
    speaker = new PuppetPlayerShip();
    speaker->thrust.speed = 0.5f;
    speaker->thrust.set(1.0f);
    scene->addTail(speaker);
    speaker2 = new PuppetZezVazaShip();
    speaker2->thrust.set(0.5f);
    speaker2->thrust.speed = 0.5f;
    // The wingman starts three half-widths right and a quarter screen height low. Its heading of
    // pi turns it half round from the hero's heading of 0.
    speaker2->position = Vector(h * 3.0f, static_cast<float>(-(H / 4)), 0.0f);
    speaker2->heading = kPi;
    scene->addTail(speaker2);
    // The camera starts three half-widths left. The key at 0.1 s brings it back to the origin over
    // 10 s while the hero flies in.
    setCameraPosition(-(h * 3.0f), 0.0f);

    const Vector wingWait(h * 0.5f, 0, 0);
    // The hero eases from five half-widths left to the origin, using (t - 0.1) / 10 as the
    // fraction: at 5.1 s it is halfway.
    script << cut::cameraKey(0.1, 3, 0.0f, 0.0f, 10.0) << cut::range(0.1, 10.1, [=](double t, double) {
        speaker->position = ease(3, Vector(h * -5.0f, 0, 0), Vector(), (t - 0.1) / 10.0);
    }) << cut::thrust(8.1, 0, 0.25f) << cut::say(11.1, TXT_CUTSCENEHENSOLOLEAVES1, 0, 3.0)
           << cut::range(11.1, 17.1, [=](double t, double) {
        // This move starts at y 0, so from 11.1 s the wingman drops the quarter-height offset it
        // was given at construction. It stops at wingWait by 17.1 s, when its first line begins.
        speaker2->position = ease(3, Vector(h * 3.0f, 0, 0), wingWait, (t - 11.1) / 6.0);
    }) << cut::thrust(15.1, 1, 0.25f) << cut::cameraKey(15.1, 6, h * 0.25f, 0.0f, 2.0);
    // Toward the end the lines shorten from 3 s to half a second and the gaps close up. The last
    // line ends at 94.1 s, just before the quick run of directions.
    cut::lines(script, {
        {17.1, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES2, 2},    {20.1, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES3, 3},
        {24.1, cut::SAY, TXT_CUTSCENEHENSOLOLEAVES4, 3},   {28.1, cut::SAY, TXT_CUTSCENEHENSOLOLEAVES5, 4},
        {33.1, cut::SAY, TXT_CUTSCENEHENSOLOLEAVES6, 3},   {36.1, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES7, 4},
        {41.1, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES8, 3},    {45.1, cut::SAY, TXT_CUTSCENEHENSOLOLEAVES9, 3},
        {49.1, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES10, 3},   {53.1, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES11, 3},
        {57.1, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES12, 3},   {61.1, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES13, 3},
        {65.1, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES14, 3},   {69.1, cut::SAY, TXT_CUTSCENEHENSOLOLEAVES15, 1},
        {71.1, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES16, 3},   {75.1, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES17, 2.75},
        {78.6, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES18, 2.5}, {81.6, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES19, 2},
        {84.1, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES20, 1.75}, {86.1, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES21, 1.75},
        {88.1, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES22, 1.5}, {89.85, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES23, 1.25},
        {91.35, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES24, 1},  {92.6, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES25, 0.75},
        {93.6, cut::SAY2, TXT_CUTSCENEHENSOLOLEAVES26, 0.5},
    }, 0, 0);
    // The directions from 94.35 s: one every half second, each shown a quarter second.
    static const double kQuick[] = {94.35, 94.85, 95.35, 95.85, 96.35, 96.85, 97.35,
                                    97.85, 98.35, 98.85, 99.35, 99.85, 100.35};
    // This assumes the ids TXT_CUTSCENEHENSOLOLEAVES27 to 39 are consecutive, one per kQuick
    // entry. The count of 13 must match the array: i 12 gives id 39, and id 40 follows at 103.35
    // s.
    for (int32_t i = 0; i < 13; ++i) script << cut::say2(kQuick[i], TXT_CUTSCENEHENSOLOLEAVES27 + i, 0, 0.25);
    // The last quick direction ends at 100.6 s, which leaves a pause until 103.35 s.
    script << cut::say2(103.35, TXT_CUTSCENEHENSOLOLEAVES40, 0, 3.0) << cut::say2(107.35, TXT_CUTSCENEHENSOLOLEAVES41, 0, 4.0)
           << cut::say2(112.35, TXT_CUTSCENEHENSOLOLEAVES42, 0, 2.0) << cut::say(115.35, TXT_CUTSCENEHENSOLOLEAVES43, 0, 2.0)
           << cut::say2(118.35, TXT_CUTSCENEHENSOLOLEAVES44, 0, 2.0) << cut::say2(121.35, TXT_CUTSCENEHENSOLOLEAVES45, 0, 2.0)
           << cut::sound(121.35, L"whistle", 1.0f) << cut::range(121.35, 121.85, [=](double t, double) {
        // The wingman makes a full turn in half a second, starting from pi: at 121.6 s the heading
        // is 0 and at 121.85 s it is -pi, which the ship's tick wraps back to pi.
        speaker2->heading = static_cast<float>(kPi - 2.0 * kPi * (t - 121.35));
    }) << cut::say(123.35, TXT_CUTSCENEHENSOLOLEAVES46, 0, 1.0) << cut::say(125.35, TXT_CUTSCENEHENSOLOLEAVES47, 0, 2.0)
           << cut::say2(128.35, TXT_CUTSCENEHENSOLOLEAVES48, 0, 3.0) << cut::say2(132.35, TXT_CUTSCENEHENSOLOLEAVES49, 0, 3.0)
           << cut::say2(136.35, TXT_CUTSCENEHENSOLOLEAVES50, 0, 3.0) << cut::thrust(136.35, 1, 0.5f)
           << cut::range(138.35, 141.35, [=](double t, double) {
        // Two seconds after its thrust rises at 136.35 s, the wingman eases from its waiting point
        // to one and a half half-widths right.
        speaker2->position = ease(2, wingWait, Vector(h * 1.5f, 0, 0), (t - 138.35) / 3.0);
    }) << cut::sound(143.35, L"whistle", 1.0f)
           << cut::range(143.35, 144.35, [=](double t, double) { speaker->heading = static_cast<float>((t - 143.35) * kPi); })
           << cut::sound(145.35, L"whistle", 1.0f) << cut::range(145.35, 146.35, [=](double t, double) {
        // This undoes the half turn made from 143.35 s. Each half turn follows a whistle, so the
        // hero ends facing heading 0 again.
        speaker->heading = static_cast<float>(kPi - (t - 145.35) * kPi);
    }) << cut::say(148.35, TXT_CUTSCENEHENSOLOLEAVES51, 0, 2.0) << cut::say(151.35, TXT_CUTSCENEHENSOLOLEAVES52, 0, 2.0)
           << cut::ring(154.35) << cut::end(156.35);
}
