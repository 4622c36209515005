// CutsceneBurgerHQ: the scene, its script, the droid and the food bubbles.
#include "CutsceneBurgerHQ.h"

#include "CutsceneMath.h"
#include "EffectResources.h"
#include "GameObject.h"
#include "PuppetDroid.h"
#include "PuppetFood.h"
#include "PuppetSpaceBurger.h"
#include "Starfield.h"
#include "TextIds.h"

using cutscene::kPi;

// Layout offsets come from h and H2, which are half the screen size rounded down by integer
// division before the cast (W 1281 gives h 640), so every position scales with the screen.
CutsceneBurgerHQ::CutsceneBurgerHQ() {
    sceneName = L"CutsceneBurgerHQ";
    const int32_t W = screenW(), H = screenH();
    const float h = static_cast<float>(W / 2), H2 = static_cast<float>(H / 2);
    addStarfield(0)->setVariant(3);
    addSun(0xffffffffu, L"godcorona1:0", 0xff00ff00u, -h * 5.0f, 0.0f, 2.0f, 4.0f);
    // The food container goes into the scene before the burgers are added, so it sits ahead of
    // them in the scene list and the droid can later be inserted just in front of it.
    bubbles = new QelBase();
    scene->addTail(bubbles);
    struct Burger {
        float x, y, turn, scale;
        UColor tint;
    };
    // One row per burger: position in multiples of h and H2, z turn in radians, uniform scale and
    // tint; the first sits at the origin at full size.
    const Burger burgers[] = {
        {0.0f, 0.0f, 0.0f, 1.0f, 0xffffffffu},
        {h * 2.0f, H2 * -0.5f, -kPi / 32.0f, 1.0f, 0xffffffffu},
        {h * 3.5f, -H2, kPi / 64.0f, 1.5f, 0xffffffffu},
        {h * 2.75f, H2 * -0.25f, kPi / 32.0f, 0.65f, 0xffddddddu},
        {h * 2.5f, static_cast<float>(H / 4), kPi / 16.0f, 0.75f, 0xffddddddu},
        {h * 1.75f, H2 * 0.75f, -kPi / 32.0f, 0.5f, 0xffbbbbbbu},
        {h * 3.0f, H2, kPi / 64.0f, 0.4f, 0xff808080u},
    };
    for (const Burger& b : burgers) {
        PuppetSpaceBurger* burger = new PuppetSpaceBurger();
        burger->position = Vector(b.x, b.y, 0.0f);
        burger->rotation.z = b.turn;
        burger->scale = Vector(b.scale, b.scale, b.scale);
        burger->color = b.tint;
        scene->addTail(burger);
    }
    // The camera starts at -h*3, the same x handed to addPortalEntryRows, so the first frame
    // frames the portal.
    setCameraPosition(-h * 3.0f, 0.0f);
    addPortalEntryRows(0xffff8000u, -h * 3.0f, Vector(h * -0.5f, -50.0f, 0.0f), h * -0.25f, portal, loop);

    // The hero's bubbles stand to its left (side 1).
    cut::lines(script, {
        {8.1, cut::SAY, TXT_CUTSCENEBURGERHQ1, 3},   {12.1, cut::SAY, TXT_CUTSCENEBURGERHQ2, 3},
        {23.1, cut::SAY, TXT_CUTSCENEBURGERHQ3, 3},  {27.1, cut::CAPTION, TXT_CUTSCENEBURGERHQ4, 4},
        {32.1, cut::CAPTION, TXT_CUTSCENEBURGERHQ5, 4},   {37.1, cut::CAPTION, TXT_CUTSCENEBURGERHQ6, 4},
        {42.1, cut::SAY, TXT_CUTSCENEBURGERHQ7, 3},  {46.1, cut::SAY, TXT_CUTSCENEBURGERHQ8, 4},
        {51.1, cut::SAY, TXT_CUTSCENEBURGERHQ9, 4},  {56.1, cut::SAY, TXT_CUTSCENEBURGERHQ10, 4},
        {61.1, cut::SAY, TXT_CUTSCENEBURGERHQ11, 2}, {64.1, cut::CAPTION, TXT_CUTSCENEBURGERHQ12, 2},
        {67.1, cut::CAPTION, TXT_CUTSCENEBURGERHQ13, 4},  {73.1, cut::CAPTION, TXT_CUTSCENEBURGERHQ14, 4},
        {78.1, cut::SAY, TXT_CUTSCENEBURGERHQ15, 2}, {81.1, cut::CAPTION, TXT_CUTSCENEBURGERHQ16, 4},
        {86.1, cut::CAPTION, TXT_CUTSCENEBURGERHQ17, 4},  {91.1, cut::CAPTION, TXT_CUTSCENEBURGERHQ18, 4},
        {96.1, cut::CAPTION, TXT_CUTSCENEBURGERHQ19, 4},  {103.1, cut::CAPTION, TXT_CUTSCENEBURGERHQ20, 3},
        {127.1, cut::CAPTION, TXT_CUTSCENEBURGERHQ21, 3},
    }, 1, 0);
    // The camera pans right to h*2.5 at 16.1 s and back to -h*0.25 at 20.1 s, then moves to h*0.5
    // at 107.1 s while the droid is created.
    script << cut::cameraKey(16.1, 6, h * 2.5f, 0.0f, 3.0) << cut::cameraKey(20.1, 6, h * -0.25f, 0.0f, 3.0)
           << cut::cameraKey(107.1, 6, h * 0.5f, 0.0f, 3.0) << cut::call(107.1, [=](double, double) {
        // The droid exists only from 107.1 s, which is why each later droid step checks it for
        // null.
        droid = new PuppetDroid();
        // Inserting before the container keeps the droid ahead of every food bubble in the scene
        // list.
        scene->insertBefore(droid, bubbles);
        droid->basePosition = Vector(h * 4.0f, 0.0f, 0.0f);
    }) << cut::range(110.1, 115.1, [=](double t, double) {
        // The fraction (t - 110.1) / 5 runs 0 to 1 across the window; at 112.6 s it is 0.5,
        // halfway from h*1.6 to h*0.5 at y -50.
        if (droid) droid->basePosition = ease(3, Vector(h * 1.6f, -50, 0), Vector(h * 0.5f, -50, 0), (t - 110.1) / 5.0);
    }) << cut::call(112.1, [=](double, double) {
        // 32 bubbles 50 units apart in a row starting at h*1.6; with h 640 they span x 1024 to
        // 2574.
        for (int32_t i = 0; i < 32; ++i) {
            PuppetFood* food = new PuppetFood();
            food->basePosition = Vector(50.0f * static_cast<float>(i) + h * 1.6f, -50.0f, 0.0f);
            bubbles->addTail(food);
        }
    }) << cut::range(112.1, 142.1, [=](double, double dt) {
        // Each frame every live bubble drifts left by 150*dt (2.5 units at 60 fps); the bubble at
        // 2574 reaches x 0 about 17 s after 112.1 s, before the scene ends at 133.1 s.
        for (BasicLink* l = bubbles->firstChild; l; l = l->next) {
            // Inactive children are skipped so that removed bubbles are not moved again.
            if (!l->isActive()) continue;
            PuppetFood* food = static_cast<PuppetFood*>(l);
            food->basePosition.x -= static_cast<float>(150.0 * dt);
            // Crossing x 0 marks the bubble for deletion, counts it in bursts and plays the pop
            // sound, one bubble at a time as each reaches the line.
            if (food->basePosition.x < 0.0f) {
                food->bMarkedForDeletion = 1;
                ++bursts;
                GameObject::playSoundAt(EffectResources::sound(L"bubblePop"), Vector(), 0.0f, 0.0f, 0.5f);
            }
        }
    }) << cut::call(115.1, [=](double, double) {
        // The first skin swap comes as the droid stops at h*0.5 and starts rising from y -50 to 50
        // over 3 s.
        if (droid) droid->pSkin = EffectResources::skin(L"droidCutscene:1");
    }) << cut::range(115.1, 118.1, [=](double t, double) {
        if (droid) droid->basePosition = ease(6, Vector(h * 0.5f, -50, 0), Vector(h * 0.5f, 50, 0), (t - 115.1) / 3.0);
    }) << cut::cameraKey(120.1, 6, 0.0f, 0.0f, 3.0) << cut::call(125.1, [=](double, double) {
        // The second skin swap precedes the droid's exit back to h*1.6 over 125.1 to 130.1 s,
        // before the ring at 131.1 s.
        if (droid) droid->pSkin = EffectResources::skin(L"droidCutscene:2");
    }) << cut::range(125.1, 130.1, [=](double t, double) {
        if (droid) droid->basePosition = ease(2, Vector(h * 0.5f, 50, 0), Vector(h * 1.6f, 50, 0), (t - 125.1) / 5.0);
    }) << cut::ring(131.1) << cut::musicVolume(131.1, 0.0f, 1.0) << cut::end(133.1);
}
