// CutsceneIntro4: the scene and its script.
#include "CutsceneIntro4.h"

#include <cmath>

#include "CutsceneMath.h"
#include "EffectPortal.h"
#include "EffectResources.h"
#include "PuppetEggCannon.h"
#include "PuppetZoravar.h"
#include "TextIds.h"

using cutscene::kPi;

void CutsceneIntro4::addFlock(QelBase* group, int32_t n, float cx, float cy, float r0, float dr, float s0, float ds,
                              bool drawSpeed) {
    for (int32_t i = 0; i < n; ++i) {
        // f = i / n runs from 0 up to (n - 1) / n. With n = 75, r0 = 200 and dr = 180, the last
        // chicken sits at r ≈ 22.4 with scale 0.4 + 0.4 * 74/75 ≈ 0.79.
        const float f = static_cast<float>(i) / static_cast<float>(n);
        // draw() is called for the angle, then optionally the speed, then the tilt. Changing this
        // order or count shifts every later draw.
        const float a = cutscene::kTwoPi * draw();
        const float r = r0 - dr * f;
        PuppetZoravar* chicken = new PuppetZoravar(cx + r * std::cos(a), cy + r * std::sin(a), 0.0f);
        if (drawSpeed) chicken->speed = 0.75 + 0.5 * draw();
        const float s = s0 + ds * f;
        chicken->scale = Vector(s, s, s);
        chicken->rotation.z = kPi / 4.0f * draw() - kPi / 8.0f;
        group->addTail(chicken);
    }
}

CutsceneIntro4::CutsceneIntro4() {
    sceneName = L"CutsceneIntro4";
    music = EffectResources::stream(L"musicEggCannon");
    const int32_t W = screenW(), H = screenH();
    const float h = static_cast<float>(W / 2), W2 = static_cast<float>(2 * (W / 2));
    addStarfield(0, 0.5f);
    addSun(0xffcc60ccu, L"godcorona1:0", 0x800000ccu, 110.0f, static_cast<float>(H / 4 + 50), 0.35f, 0.5f);
    addSun(0xffffffffu, L"godcorona2:0", 0x800040ffu, 0.0f, static_cast<float>(H / 4), 1.5f, 2.0f);
    addSprite(L"deathstar:0", h, 0.0f);
    const float D = camera->position.z;
    const float k = (100.0f + D) / D;
    Renderable* planet = addSprite(L"planets:1", h * -1.15f / k, static_cast<float>(H / 2) * -0.75f * k, -100.0f);
    // The negative x scale mirrors the planet. Its x is divided by k and its y multiplied by k,
    // matching the other depth-scaled sprites.
    planet->scale = Vector(-k, k, k);
    planet->updateVisuals();
    const float X = h * 4.5f;
    // The scene list gets the back flock, both cannon frames (0 and 1) at X, then the front flock,
    // in that order.
    addFlock(scene, 75, X - 250.0f, 200.0f, 200.0f, 180.0f, 0.4f, 0.4f, false);
    for (int32_t frame = 0; frame < 2; ++frame) {
        PuppetEggCannon* cannon = new PuppetEggCannon(frame, 0);
        cannon->position = Vector(X, 0.0f, 0.0f);
        scene->addTail(cannon);
    }
    addFlock(scene, 100, X + 150.0f, 100.0f, 250.0f, 225.0f, 0.7f, 0.3f, false);
    // The camera starts at -W2, and the key at 0.1 s pans it to 4h over 20 s, ending near the
    // cannon.
    setCameraPosition(-W2, 0.0f);

    script << cut::cameraKey(0.1, 6, h * 4.0f, 0.0f, 20.0) << cut::caption(1.1, TXT_CUTSCENEINTRO4X1, 3.0)
           << cut::caption(17.1, TXT_CUTSCENEINTRO4X2, 4.0) << cut::call(25.1, [=](double, double) {
        // The portal opens at 4h - 50, left of the cannon at 4.5h, inside the panned view.
        portal = new EffectPortal(0xffff0080u, true, Vector(h * 4.0f - 50.0f, 0.0f, 0.0f), 0.0f, 0.5f);
        scene->addTail(portal);
    }) << cut::soundAt(25.1, L"portalAppear", 0.0f, 0.0f, 0.0f, 0.0f)
           << cut::call(25.1, [=](double, double) {
        // The hum starts with the portal at 25.1 s and is stopped at 30.1 s with a 1 s fade.
        loop.play(EffectResources::sound(L"plasmaMiss"), Vector(), 0.0f, 0.5f, 0.5f, 3.0);
    }) << cut::ring(30.1) << cut::call(30.1, [=](double, double) { loop.stop(1.0); }) << cut::end(31.1);
}
