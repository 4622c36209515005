// CutsceneEggCity: the scene, its script and the chickens' swarm.
#include "CutsceneEggCity.h"

#include <algorithm>
#include <cmath>

#include "CutsceneMath.h"
#include "EffectEnergyPull.h"
#include "EffectResources.h"
#include "PuppetPlayerShip.h"
#include "PuppetZoravar.h"
#include "Skin.h"
#include "TextIds.h"

using cutscene::kPi;

CutsceneEggCity::CutsceneEggCity() {
    sceneName = L"CutsceneEggCity";
    music = EffectResources::stream(L"musicTheme");
    const int32_t W = screenW(), H = screenH();
    // h and H2 are half the screen size rounded down in integers; W 1280 gives h 640.
    const float h = static_cast<float>(W / 2), H2 = static_cast<float>(H / 2);
    addStarfield(0);
    scene->addTail(new EffectEnergyPull(2, Vector(0.0f, H2, 0.0f), 0.0f, 1.0, 6.0f, 10.0));
    speaker = new PuppetPlayerShip();
    speaker->thrust.speed = 0.5f;
    speaker->thrust.set(1.0f);
    // The ship starts at -h*5, off the left of the camera's starting x h*4.
    speaker->position = Vector(-(h * 5.0f), 0.0f, 0.0f);
    scene->addTail(speaker);
    city = new Renderable();
    city->pSkin = EffectResources::skin(L"bossEggCity:0");
    city->rotation.z = kPi / 8.0f;
    city->scale = Vector(0.5f, 0.5f, 1.0f);
    addTail(city);
    // The bobbing is added to cityBase every frame rather than to the city position, so offsets
    // never accumulate and later steps can move the base.
    cityBase = Vector(h * 8.0f, H2 * 0.5f, 0.0f);
    flock = new QelBase();
    addTail(flock);
    setCameraPosition(h * 4.0f, 0.0f);
    addCameraKey(3, -(h * 3.0f), 0.0f, 10.0);

    script << cut::everyFrame([=](double t, double) {
        // The city floats 4 units up and down around cityBase; updateVisuals follows each move.
        city->position = cityBase + Vector(0.0f, static_cast<float>(4.0 * std::cos(t)), 0.0f);
        city->updateVisuals();
    }) << cut::call(0.1, [=](double, double) {
        loop.play(EffectResources::sound(L"rumble"), Vector(), 0.0f, 1.0f, 1.0f, 5.0);
    }) << cut::range(10.1, 25.1, [=](double t, double) {
        // The ship crosses from -h*4.1 to h*4 over 15 s.
        speaker->position = ease(3, Vector(h * -4.1f, 0, 0), Vector(h * 4.0f, 0, 0), (t - 10.1) / 15.0);
    }) << cut::cameraKey(10.1, 6, h * 4.0f, 0.0f, 12.0) << cut::say(13.1, TXT_CUTSCENEEGGCITY1, 1, 2.0)
           << cut::call(13.1, [=](double, double) { loop.stop(5.0); }) << cut::say(16.1, TXT_CUTSCENEEGGCITY2, 1, 2.0)
           << cut::say(20.1, TXT_CUTSCENEEGGCITY3, 0, 2.0) << cut::caption(23.1, TXT_CUTSCENEEGGCITY4, 2.0)
           << cut::thrust(23.1, 0, 0.25f) << cut::sound(26.1, L"whistle", 1.0f)
           << cut::range(26.1, 26.6, [=](double t, double) { speaker->heading = static_cast<float>(2.0 * kPi * (t - 26.1)); })
           << cut::sound(27.1, L"whistle", 1.0f) << cut::range(27.1, 27.6, [=](double t, double) {
        // Paired with the turn at 26.1 s, which swings heading from 0 to pi in half a second; this
        // one swings it back from pi to 0.
        speaker->heading = static_cast<float>(kPi - 2.0 * kPi * (t - 27.1));
    }) << cut::say(29.1, TXT_CUTSCENEEGGCITY5, 0, 3.0) << cut::say(33.1, TXT_CUTSCENEEGGCITY6, 0, 2.0)
           << cut::cameraKey(34.1, 6, h * 4.5f, 0.0f, 3.0) << cut::range(34.1, 37.1, [=](double t, double) {
        const double p = (t - 34.1) / 3.0;
        // Ease-out from h*5.5 to h*5: at p 0.5 the factor 1-(1-p)^2 is 0.75, giving h*5.125.
        cityBase.x = static_cast<float>(h * 5.5f + (h * 5.0f - h * 5.5f) * (1.0 - (1.0 - p) * (1.0 - p)));
    }) << cut::caption(38.1, TXT_CUTSCENEEGGCITY7, 3.0) << cut::caption(42.1, TXT_CUTSCENEEGGCITY8, 3.0)
           << cut::range(46.1, 61.1, [=](double t, double dt) {
        // Spawns happen when the accumulated time reaches spawnInterval, about every 0.1 s;
        // resetting to zero drops any overshoot.
        spawnTimer += dt;
        if (spawnTimer >= spawnInterval) {
            const float p = static_cast<float>((t - 46.1) / 15.0);
            spawnTimer = 0.0;
            // Each burst starts at a random point around cityBase; the radii use the city skin
            // size times its scale, and draw()*1.5-0.75 can flip their sign. Without a skin both
            // radii are zero and chickens start at cityBase.
            const float a = draw() * cutscene::kTwoPi;
            const float fw = city->pSkin ? city->pSkin->width : 0.0f, fh = city->pSkin ? city->pSkin->height : 0.0f;
            const float rx = (draw() * 1.5f - 0.75f) * fw * 0.5f * city->scale.x;
            const float ry = (draw() * 1.5f - 0.75f) * fh * 0.5f * city->scale.y;
            const Vector at(cityBase.x + std::cos(a) * rx, cityBase.y + std::sin(a) * ry, cityBase.z);
            for (int32_t i = 0; i < 3; ++i) {
                PuppetZoravar* chicken = new PuppetZoravar(at.x, at.y, at.z);
                // Progress per second; a draw of 0 gives 0.05, so that chicken takes 20 s to reach
                // the ship.
                chicken->speed = (0.75 + 0.25 * draw()) / 15.0;
                chicken->rotation.z = draw() * kPi / 4.0f - kPi / 8.0f;
                // addHead puts the newest chickens first in the flock.
                flock->addHead(chicken);
                playPluck(draw() * h, 0.5f + 0.3f * draw(), p);
            }
        }
        // The target is re-read every frame, so chickens home on where the ship is now.
        const Vector target = speaker ? speaker->position : Vector();
        for (BasicLink* l = flock->firstChild; l; l = l->next) {
            if (!l->isActive()) continue;
            PuppetZoravar* c = static_cast<PuppetZoravar*>(l);
            // Progress is capped at 1; scale is its square, so at 0.5 a chicken is a quarter size.
            c->progress = std::min(1.0f, c->progress + static_cast<float>(c->speed * dt));
            const float s = c->progress * c->progress;
            c->scale = Vector(s, s, s);
            c->basePosition = ease(2, c->startPosition, target, c->progress);
        }
    }) << cut::caption(55.1, TXT_CUTSCENEEGGCITY9, 3.0) << cut::ring(59.1) << cut::end(61.1);
}
