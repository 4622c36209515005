// CutsceneSupernovaEnd: the scene and its script.
#include "CutsceneSupernovaEnd.h"

#include "CutsceneMath.h"
#include "EffectEnergyPull.h"
#include "EffectResources.h"
#include "PuppetPlayerShip.h"
#include "Starfield.h"
#include "TextIds.h"

CutsceneSupernovaEnd::CutsceneSupernovaEnd() {
    sceneName = L"CutsceneSupernovaEnd";
    music = EffectResources::stream(L"musicTheme");
    const float h = static_cast<float>(screenW() / 2), fromX = static_cast<float>(screenW() / -2);
    addStarfield(0)->setVariant(1);
    scene->addTail(new EffectEnergyPull(2, Vector(h * 8.0f, 0.0f, 0.0f), 0.0f, 1.0, 6.0f, 10.0));
    speaker = new PuppetPlayerShip();
    speaker->thrust.speed = 0.5f;
    speaker->thrust.set(10.0f);
    speaker->position = Vector(-h * 4.0f, 0.0f, 0.0f);
    scene->addTail(speaker);
    addCameraKey(6, h * 8.0f, 0.0f, 8.0);

    script << cut::sound(0.1, L"hyperspaceEngine", 1.0f) << cut::range(0.1, 8.1, [=](double t, double) {
        if (speaker) speaker->position = ease(1, Vector(fromX, 0, 0), Vector(h * 8.0f, 0, 0), (t - 0.1) * 0.125);
    }) << cut::say(2.1, TXT_CUTSCENESUPERNOVAEND1, 0, 2.0) << cut::thrust(3.1, 0, 1.0f)
           << cut::call(6.1, [=](double, double) {
        loop.play(EffectResources::sound(L"rumble"), Vector(h, 0.0f, 0.0f), 0.0f, 0.5f, 1.0f, 2.0);
        loop.setPan(0.0f, 2.0);
    }) << cut::range(6.1, 9.1, [=](double t, double) {
        if (!speaker) return;
        const float d = static_cast<float>(((t - 6.1) / 3.0) * ((t - 6.1) / 3.0));
        speaker->scale = Vector(1.0f - d, 1.0f - d, 1.0f - d);
        speaker->heading = -12.0f * cutscene::kPi * d;
    }) << cut::call(9.1, [=](double, double) { removeSpeaker(speaker); }) << cut::ring(11.1)
           << cut::call(11.1, [=](double, double) { loop.stop(1.0); }) << cut::end(13.1);
}
