// CutsceneReturnToZoravarGalaxy: the scene, its script and the swarm.
#include "CutsceneReturnToZoravarGalaxy.h"

#include <algorithm>
#include <cmath>

#include "CutsceneMath.h"
#include "PuppetPlayerShip.h"
#include "PuppetZoravar.h"
#include "TextIds.h"

using cutscene::kPi;

CutsceneReturnToZoravarGalaxy::CutsceneReturnToZoravarGalaxy() {
    sceneName = L"CutsceneReturnToZoravarGalaxy";
    // Half the screen width, divided as integers before the cast, so W = 1281 gives h = 640; every
    // position and camera key in this scene is a multiple of h.
    const float h = static_cast<float>(screenW() / 2);
    addStarfield(0);
    addSprite(L"planets:2", h * 2.0f, 0.0f);
    // An empty group node in the scene; the swarm's chickens become its children, and the
    // per-frame loop below walks only those children.
    flock = new QelBase();
    scene->addTail(flock);
    speaker = new PuppetPlayerShip();
    speaker->thrust.set(0.25f);
    speaker->position = Vector(-h * 4.0f, 0.0f, 0.0f);
    scene->addTail(speaker);

    script << cut::cameraKey(2.1, 6, h * 0.5f, 0.0f, 3.0) << cut::range(2.1, 5.1, [=](double t, double) {
        // The range row keeps running for 3 s, so it returns early if speaker has been cleared.
        if (!speaker) return;
        // p runs from 0 at 2.1 s to 1 at 5.1 s.
        const double p = (t - 2.1) / 3.0;
        speaker->position = ease(3, Vector(h * -1.1f, 0, 0), Vector(h, 0, 0), p);
        // An ease-out curve, e = 1 - (1 - p)^2: p = 0.5 gives 0.75. The ship grows from nothing to
        // full size while its heading unwinds from -12π to 0, six full turns that end facing 0.
        const float e = static_cast<float>(1.0 - (1.0 - p) * (1.0 - p));
        speaker->scale = Vector(e, e, e);
        speaker->heading = 12.0f * kPi * e - 12.0f * kPi;
    }) << cut::say(5.1, TXT_CUTSCENERETURNTOZORAVARGALAXY1, 0, 2.0) << cut::cameraKey(5.1, 6, h * 1.5f, 0.0f, 3.0)
           << cut::say(8.1, TXT_CUTSCENERETURNTOZORAVARGALAXY2, 0, 3.0) << cut::say(11.1, TXT_CUTSCENERETURNTOZORAVARGALAXY3, 0, 3.0)
           << cut::say(15.1, TXT_CUTSCENERETURNTOZORAVARGALAXY4, 0, 3.0)
           << cut::caption(19.1, TXT_CUTSCENERETURNTOZORAVARGALAXY5, 2.0)
           << cut::caption(22.1, TXT_CUTSCENERETURNTOZORAVARGALAXY6, 3.0)
           << cut::caption(26.1, TXT_CUTSCENERETURNTOZORAVARGALAXY7, 3.0)
           << cut::caption(30.1, TXT_CUTSCENERETURNTOZORAVARGALAXY8, 4.0) << cut::range(35.1, 50.1, [=](double t, double dt) {
        // The timer is reset to 0 rather than reduced by the interval, so a long frame makes one
        // burst and bursts come at least 0.1 s apart.
        pluckTimer += dt;
        if (pluckTimer >= pluckInterval) {
            // v rises from 0 to 1 across the 15 s window and goes to playPluck as its third
            // argument.
            const float v = static_cast<float>((t - 35.1) / 15.0);
            pluckTimer = 0.0;
            const float angle = draw() * cutscene::kTwoPi;
            const float distance = draw() * 50.0f;
            // A spawn point around (2h, 0), where the planet sprite stands, at a random angle and
            // a distance of draw() times 50.
            const Vector at(h * 2.0f + distance * std::cos(angle), distance * std::sin(angle), 0.0f);
            // Each burst adds two chickens at the same point, with a pluck for each.
            for (int32_t i = 0; i < 2; ++i) {
                PuppetZoravar* chicken = new PuppetZoravar(at.x, at.y, at.z);
                // Speed is progress per second: with draw() = 0.5 it is 0.875 / 15 ≈ 0.058, so
                // that chicken reaches the target after about 17 s.
                chicken->speed = (0.75 + 0.25 * draw()) / 15.0;
                chicken->rotation.z = draw() * kPi / 4.0f - kPi / 8.0f;
                flock->addHead(chicken);
                playPluck(draw() * h, 0.5f + 0.3f * draw(), v);
            }
        }
        // Chickens converge on the ship's current position, or on the origin once speaker is null.
        const Vector target = speaker ? speaker->position : Vector();
        for (BasicLink* l = flock->firstChild; l; l = l->next) {
            if (!l->isActive()) continue;
            // Every child added to flock here is a PuppetZoravar.
            PuppetZoravar* c = static_cast<PuppetZoravar*>(l);
            // Progress is clamped at 1, so a chicken that arrives stays at the target.
            c->progress = std::min(1.0f, c->progress + static_cast<float>(c->speed * dt));
            // Scale follows the square of progress, so at progress 0.5 it is 0.25.
            c->scale = Vector(c->progress * c->progress, c->progress * c->progress, 1.0f);
            // Each chicken eases from its own startPosition toward the target; because target is
            // read each frame, a moving ship drags the whole swarm with it.
            c->basePosition = ease(2, c->startPosition, target, c->progress);
        }
    }) << cut::say(43.1, TXT_CUTSCENERETURNTOZORAVARGALAXY9, 0, 3.0) << cut::ring(47.1)
           << cut::musicVolume(47.1, 0.0f, 1.0) << cut::end(48.1);
}
