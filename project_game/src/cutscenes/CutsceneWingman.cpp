// CutsceneWingman: the scene and its script.
#include "CutsceneWingman.h"

#include "CutsceneMath.h"
#include "PuppetPlayerShip.h"
#include "PuppetZezVazaShip.h"
#include "TextIds.h"

using cutscene::kPi;

CutsceneWingman::CutsceneWingman() {
    sceneName = L"CutsceneWingman";
    const int32_t W = screenW(), H = screenH();
    // The width is halved in integers before the conversion, so an odd width such as 801 gives
    // 400.
    const float h = static_cast<float>(W / 2);
    addStarfield(0);
    addSun(0xffffffffu, L"godcorona1:0", 0x800040ffu, h - 250.0f, static_cast<float>(H / 4 + 100), 1.0f, 1.5f);
    addSun(0xffffffffu, L"godcorona1:0", 0x800040ffu, h - 110.0f, static_cast<float>(H / 4 + 50), 1.5f, 2.0f);
    speaker = new PuppetPlayerShip();
    speaker->thrust.speed = 0.5f;
    speaker->thrust.set(0.25f);
    scene->addTail(speaker);
    speaker2 = new PuppetZezVazaShip();
    speaker2->thrust.set(0.5f);
    speaker2->thrust.speed = 0.5f;
    // The wingman starts exactly at wingStart, so the eased move that begins at 2 s starts from
    // where it already sits and does not jump.
    speaker2->position = Vector(-(h * 3.0f), 0.0f, 0.0f);
    scene->addTail(speaker2);

    // A quarter half-width left of the right edge, less 20: with h 400 the free bubbles stand at x
    // 280.
    const float bubbleX = h + h * -0.25f - 20.0f;
    const Vector wingStart(-(h * 3.0f), 0, 0), wingWait(h * -0.5f, 0, 0);
    // The range maps 2 to 7 s onto a fraction from 0 to 1: at 4.5 s it is 0.5, and the wingman is
    // halfway along the eased path from three half-widths left to half a half-width left. The
    // heading range from 9.0 s turns the hero a half turn in half a second, ending at pi.
    script << cut::say(2.0, TXT_CUTSCENEWINGMAN1, 0, 3.0) << cut::range(2.0, 7.0, [=](double t, double) {
        speaker2->position = ease(3, wingStart, wingWait, (t - 2.0) / 5.0);
    }) << cut::thrust(5.0, 1, 0.25f) << cut::say2(7.0, TXT_CUTSCENEWINGMAN2, 1, 2.0)
           << cut::say(9.0, TXT_CUTSCENEWINGMAN3, 0, 2.0) << cut::sound(9.0, L"whistle", 1.0f)
           << cut::sound(9.0, L"droppingsSound", 1.0f)
           << cut::range(9.0, 9.5, [=](double t, double) { speaker->heading = static_cast<float>(2.0 * kPi * (t - 9.0)); })
           << cut::say(12.0, TXT_CUTSCENEWINGMAN4, 0, 2.0) << cut::cameraKey(12.0, 6, h * -0.25f, 0.0f, 5.0);
    // The hero speaks from its right (side 0), the wingman from its left (side 1).
    cut::lines(script, {
        {15, cut::SAY, TXT_CUTSCENEWINGMAN5, 3},  {19, cut::SAY2, TXT_CUTSCENEWINGMAN6, 3},
        {23, cut::SAY2, TXT_CUTSCENEWINGMAN7, 3},   {27, cut::SAY2, TXT_CUTSCENEWINGMAN8, 4},
        {32, cut::SAY, TXT_CUTSCENEWINGMAN9, 2},  {35, cut::SAY2, TXT_CUTSCENEWINGMAN10, 4},
        {40, cut::SAY, TXT_CUTSCENEWINGMAN11, 2}, {43, cut::SAY2, TXT_CUTSCENEWINGMAN12, 4},
        {48, cut::SAY, TXT_CUTSCENEWINGMAN13, 4}, {53, cut::SAY, TXT_CUTSCENEWINGMAN14, 4},
        {58, cut::SAY, TXT_CUTSCENEWINGMAN15, 3}, {62, cut::SAY2, TXT_CUTSCENEWINGMAN16, 3},
        {66, cut::SAY2, TXT_CUTSCENEWINGMAN17, 4},  {71, cut::SAY, TXT_CUTSCENEWINGMAN18, 4},
        {76, cut::SAY, TXT_CUTSCENEWINGMAN19, 4}, {80, cut::SAY2, TXT_CUTSCENEWINGMAN20, 3},
        {84, cut::SAY2, TXT_CUTSCENEWINGMAN21, 3},  {88, cut::SAY2, TXT_CUTSCENEWINGMAN22, 4},
        {93, cut::SAY2, TXT_CUTSCENEWINGMAN23, 3},  {97, cut::SAY2, TXT_CUTSCENEWINGMAN24, 3},
        {101, cut::SAY, TXT_CUTSCENEWINGMAN25, 1}, {103, cut::SAY, TXT_CUTSCENEWINGMAN26, 2},
        {106, cut::SAY2, TXT_CUTSCENEWINGMAN27, 2}, {109, cut::SAY2, TXT_CUTSCENEWINGMAN28, 4},
        {114, cut::SAY2, TXT_CUTSCENEWINGMAN29, 5}, {120, cut::SAY2, TXT_CUTSCENEWINGMAN30, 3},
        {124, cut::SAY2, TXT_CUTSCENEWINGMAN31, 3}, {128, cut::SAY2, TXT_CUTSCENEWINGMAN32, 1},
    }, 0, 1);
    // Turns the hero back from pi, where the 9.0 s turn left it, to 0 within a second: at 129.5 s
    // the heading is pi / 2. It has to end before the flight off at 130 s.
    script << cut::range(129.0, 130.0, [=](double t, double) { speaker->heading = static_cast<float>(kPi - (t - 129.0) * kPi); })
           << cut::thrust(130.0, 0, 1.0f) << cut::range(130.0, 133.0, [=](double t, double) {
        // Over 3 s the hero eases from the origin to two and a half half-widths right; the
        // fraction reaches 1 exactly at 133 s.
        speaker->position = ease(2, Vector(), Vector(h * 2.5f, 0, 0), (t - 130.0) / 3.0);
    }) << cut::thrust(131.0, 1, 0.5f) << cut::range(131.0, 134.0, [=](double t, double) {
        // The wingman leaves a second after the hero, from its waiting point, and ends at the same
        // x. Both ships therefore stand together at 2.5h by 134 s, when the free bubbles begin.
        speaker2->position = ease(2, wingWait, Vector(h * 2.5f, 0, 0), (t - 131.0) / 3.0);
    }) << cut::bubble(134.0, 0, false, bubbleX, 70.0f, -1.0f, TXT_CUTSCENEWINGMAN33, 2.0, L"speechBeep")
           << cut::bubble(137.0, 0, true, bubbleX, 70.0f, -1.0f, TXT_CUTSCENEWINGMAN34, 2.0, L"speechBeep2")
           << cut::ring(140.0) << cut::musicVolume(140.0, 0.0f, 1.0) << cut::end(142.0);
}
