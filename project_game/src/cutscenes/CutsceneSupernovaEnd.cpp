// CutsceneSupernovaEnd: the scene and its script.
#include "CutsceneSupernovaEnd.h"

#include "EffectEnergyPull.h"
#include "EffectResources.h"
#include "Starfield.h"
#include "TextIds.h"

// The lambdas below reach loop and speaker through the captured this, so they act on the members
// as they stand when the script reaches 9.1 s and 11.1 s, not on copies made here.
CutsceneSupernovaEnd::CutsceneSupernovaEnd() {
    sceneName = L"CutsceneSupernovaEnd";
    music = EffectResources::stream(L"musicTheme");
    const float h = static_cast<float>(screenW() / 2);
    addStarfield(0)->setVariant(1);
    // h is half the screen width, so the pull sits eight half-widths, four screen widths, right of
    // the origin: on an 800-wide screen at x 3200.
    scene->addTail(new EffectEnergyPull(2, Vector(h * 8.0f, 0.0f, 0.0f), 0.0f, 1.0, 6.0f, 10.0));
    addDive(10.0f, L"rumble", loop);
    script << cut::sound(0.1, L"hyperspaceEngine", 1.0f) << cut::say(2.1, TXT_CUTSCENESUPERNOVAEND1, 0, 2.0)
           << cut::thrust(3.1, 0, 1.0f) << cut::call(9.1, [=](double, double) { removeSpeaker(speaker); })
           << cut::ring(11.1) << cut::call(11.1, [=](double, double) { loop.stop(1.0); }) << cut::end(13.1);
}
