// CutsceneMilkyWay: the scene and its script.
#include "CutsceneMilkyWay.h"

#include "CutsceneMath.h"
#include "PuppetSpaceship.h"
#include "TextIds.h"

using cutscene::kPi;

CutsceneMilkyWay::CutsceneMilkyWay() {
    sceneName = L"CutsceneMilkyWay";
    const int32_t W = screenW(), H = screenH();
    const float h = static_cast<float>(W / 2);
    addStarfield(0);
    addSun(0xffffffffu, L"godcorona2:0", 0xff00ffffu, static_cast<float>(W / -2), static_cast<float>(H / 2), 2.0f, 4.0f);
    // The camera and the portal entry share x = -3h, so the entry happens at the view's centre.
    setCameraPosition(h * -3.0f, 0.0f);
    addPortalEntryRows(0xffff0080u, h * -3.0f, Vector(), 0.0f, portal, loop);

    // A look-around sets the heading outright: a turn from 0 to pi, a turn back from pi to 0.
    auto turn = [=](double at) {
        return cut::range(at, at + 0.5, [=](double t, double) {
            // Over 0.5 s the heading rises from 0 to π, set outright each frame.
            if (speaker) speaker->heading = static_cast<float>((t - at) * 2.0 * kPi);
        });
    };
    auto turnBack = [=](double at) {
        return cut::range(at, at + 0.5, [=](double t, double) {
            // Over 0.5 s the heading falls from π to 0, undoing a turn.
            if (speaker) speaker->heading = static_cast<float>(kPi - (t - at) * 2.0 * kPi);
        });
    };
    // Each whistle comes with a turn. The turn at 50.1 s ends at 50.6 s, where the turn back
    // starts. After the turn at 51.6 s the ship keeps facing π until the turn back at 53.1 s.
    script << turn(8.1) << turnBack(9.1) << cut::say(10.1, TXT_CUTSCENEMILKYWAY1, 0, 3.0)
           << cut::say(14.1, TXT_CUTSCENEMILKYWAY2, 0, 3.0) << cut::caption(18.1, TXT_CUTSCENEMILKYWAY3, 3.0)
           << cut::caption(22.1, TXT_CUTSCENEMILKYWAY4, 4.0) << cut::caption(27.1, TXT_CUTSCENEMILKYWAY5, 4.0)
           << cut::caption(32.1, TXT_CUTSCENEMILKYWAY6, 3.0) << cut::say(36.1, TXT_CUTSCENEMILKYWAY7, 0, 2.0)
           << cut::say(39.1, TXT_CUTSCENEMILKYWAY8, 0, 2.0) << cut::say(42.1, TXT_CUTSCENEMILKYWAY9, 0, 3.0)
           << cut::say(46.1, TXT_CUTSCENEMILKYWAY10, 0, 3.0) << cut::sound(50.1, L"whistle", 1.0f) << turn(50.1)
           << cut::sound(50.6, L"whistle", 1.0f) << turnBack(50.6) << cut::sound(51.6, L"whistle", 1.0f) << turn(51.6)
           << cut::sound(53.1, L"whistle", 1.0f) << turnBack(53.1) << cut::say(55.1, TXT_CUTSCENEMILKYWAY11, 0, 2.0)
           << cut::say(58.1, TXT_CUTSCENEMILKYWAY12, 0, 3.0) << cut::ring(62.1) << cut::musicVolume(62.1, 0.0f, 1.0)
           << cut::end(64.1);
}
