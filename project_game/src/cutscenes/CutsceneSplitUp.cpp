// CutsceneSplitUp: the scene and its script.
#include "CutsceneSplitUp.h"

#include "CutsceneMath.h"
#include "EffectResources.h"
#include "PuppetPlayerShip.h"
#include "PuppetZezVazaShip.h"
#include "TextIds.h"

using cutscene::kPi;

CutsceneSplitUp::CutsceneSplitUp() {
    sceneName = L"CutsceneSplitUp";
    const int32_t W = screenW(), H = screenH();
    // low is a quarter screen height below center; both ships fly at this y.
    const float h = static_cast<float>(W / 2), low = static_cast<float>(-(H / 4));
    addStarfield(0);
    addSun(0xffffffffu, L"godcorona2:0", 0x800040ffu, -h, static_cast<float>(H / 4 + 50), 1.5f, 2.0f);
    speaker = new PuppetPlayerShip();
    speaker->thrust.speed = 0.5f;
    speaker->thrust.set(0.25f);
    speaker->position = Vector(0.0f, low, 0.0f);
    // The hero starts at heading π/8; the turns at 29 and 68 s start and end at this value.
    speaker->heading = kPi / 8.0f;
    scene->addTail(speaker);
    speaker2 = new PuppetZezVazaShip();
    speaker2->thrust.set(0.5f);
    speaker2->thrust.speed = 0.5f;
    speaker2->position = Vector(-(h * 3.0f), low, 0.0f);
    scene->addTail(speaker2);
    // The wreck is added to the context itself with addTail, not to scene, unlike the ships.
    wreck = new Renderable();
    const Vector wreckAt(h * 2.0f, 0.0f, 0.0f);
    wreck->setTransform(EffectResources::skin(L"crabWreck:0"), &wreckAt, nullptr, nullptr, nullptr);
    addTail(wreck);

    const float H2 = static_cast<float>(H / 2);
    const Vector wingStart(-(h * 3.0f), low, 0), wingWait(h * -0.5f, low, 0);
    // p runs from 0 to 1 over 60 s, while the wreck drifts from (1.1h, 0) to (-0.5h, 1.2 H2).
    script << cut::range(2.0, 62.0, [=](double t, double) {
        const double p = (t - 2.0) / 60.0;
        wreck->position = ease(1, Vector(h * 1.1f, 0, 0), Vector(h * -0.5f, H2 * 1.2f, 0), p);
        // The wreck spins one radian per second of cutscene time.
        wreck->rotation.z = static_cast<float>(t);
        // Scale eases from 1.25 down to 0.5: at p = 0.5 it is 1.25 - 0.75 × 0.75 = 0.6875.
        const float s = static_cast<float>(1.25 - 0.75 * (1.0 - (1.0 - p) * (1.0 - p)));
        wreck->scale = Vector(s, s, s);
        wreck->updateVisuals();
    }) << cut::say(6.0, TXT_CUTSCENESPLITUP1, 0, 2.0) << cut::range(9.0, 22.0, [=](double t, double) {
        // wingStart equals the wingman's starting position, so the move from 9 s begins without a
        // jump.
        speaker2->position = ease(3, wingStart, wingWait, (t - 9.0) / 13.0);
    }) << cut::say(9.0, TXT_CUTSCENESPLITUP2, 0, 3.0) << cut::say(13.0, TXT_CUTSCENESPLITUP3, 0, 4.0)
           << cut::say(18.0, TXT_CUTSCENESPLITUP4, 0, 3.0) << cut::thrust(20.0, 1, 0.25f)
           << cut::say2(22.0, TXT_CUTSCENESPLITUP5, 0, 2.0) << cut::say2(25.0, TXT_CUTSCENESPLITUP6, 0, 3.0)
           << cut::range(29.0, 29.5, [=](double t, double) {
        // Half a second of turning: at t = 29.5 the heading is π/8 + 2 × 0.5 × 7π/8 = π, facing
        // the other way.
        speaker->heading = static_cast<float>(kPi / 8.0 + 2.0 * (t - 29.0) * 7.0 * kPi / 8.0);
    }) << cut::say(30.0, TXT_CUTSCENESPLITUP7, 0, 2.0) << cut::say2(33.0, TXT_CUTSCENESPLITUP8, 0, 4.0)
           << cut::say2(38.0, TXT_CUTSCENESPLITUP9, 0, 3.0) << cut::say2(42.0, TXT_CUTSCENESPLITUP10, 0, 4.0)
           << cut::say2(47.0, TXT_CUTSCENESPLITUP11, 0, 3.0) << cut::say2(51.0, TXT_CUTSCENESPLITUP12, 0, 3.0)
           << cut::say2(55.0, TXT_CUTSCENESPLITUP13, 0, 2.0) << cut::say2(59.0, TXT_CUTSCENESPLITUP14, 0, 4.0)
           << cut::say(64.0, TXT_CUTSCENESPLITUP15, 0, 2.0)
           << cut::range(67.0, 68.0, [=](double t, double) { speaker2->heading = static_cast<float>((t - 67.0) * kPi); })
           << cut::thrust(68.0, 1, 0.5f) << cut::range(68.0, 73.0, [=](double t, double) {
        // After turning from 0 to π during 67–68 s, the wingman flies left to -1.2h over 5 s.
        speaker2->position = ease(2, wingWait, Vector(h * -1.2f, low, 0), (t - 68.0) / 5.0);
    }) << cut::range(68.0, 70.0, [=](double t, double) {
        // The reverse turn takes 2 s: at t = 70 the heading is π - 2 × 0.5 × 7π/8 = π/8 again.
        speaker->heading = static_cast<float>(kPi - (t - 68.0) * 0.5 * 7.0 * kPi / 8.0);
    }) << cut::thrust(70.0, 0, 1.0f) << cut::range(70.0, 75.0, [=](double t, double) {
        // The end point lies 2h from (0, low) along heading π/8, because 0.9238795 and 0.3826835
        // are cos(π/8) and sin(π/8).
        speaker->position = ease(2, Vector(0, low, 0), Vector(0.9238795f * h * 2.0f, low + 0.3826835f * h * 2.0f, 0),
                                 (t - 70.0) / 5.0);
    }) << cut::ring(73.0) << cut::musicVolume(73.0, 0.0f, 1.0) << cut::end(75.0);
}
