// CutsceneIntro6: the scene and its script.
#include "CutsceneIntro6.h"

#include <cmath>

#include "CutsceneIntro4.h"
#include "CutsceneMath.h"
#include "EffectBurst.h"
#include "EffectDebris.h"
#include "EffectResources.h"
#include "EffectSparks.h"
#include "ExplosionBurst.h"
#include "ProgressBar.h"
#include "PuppetEggCannon.h"
#include "PuppetPlayerShip.h"
#include "PuppetZoravar.h"
#include "Skin.h"
#include "SparkBurst.h"
#include "TextIds.h"

using cutscene::kPi;

CutsceneIntro6::CutsceneIntro6() {
    sceneName = L"CutsceneIntro6";
    const int32_t W = screenW(), H = screenH();
    const float h = static_cast<float>(W / 2);
    addStarfield(0, 0.5f);
    addSun(0xffcc60ccu, L"godcorona1:0", 0x800000ccu, 110.0f, static_cast<float>(H / 4 + 50), 0.35f, 0.5f);
    addSun(0xffffffffu, L"godcorona2:0", 0x800040ffu, 0.0f, static_cast<float>(H / 4), 1.5f, 2.0f);
    speaker = new PuppetPlayerShip();
    speaker->thrust.speed = 0.5f;
    speaker->thrust.set(0.25f);
    // The ship starts small and facing left at 3.5h, near the flocks, and stays there until the
    // camera returns.
    speaker->position = Vector(h * 3.5f, -75.0f, 0.0f);
    speaker->scale = Vector(0.25f, 0.25f, 0.25f);
    speaker->heading = kPi;
    scene->addTail(speaker);
    station = addSprite(L"deathstar:0", h, 0.0f);
    stationCover = new ProgressBar(EffectResources::texture(L"deathstar"), -1, 1, false);
    stationCover->rotation.z = kPi;
    stationCover->position = Vector(h + 10.0f, 0.0f, 0.0f);
    // The cover starts at fraction 0. It grows to 1 while the egg splats and is reset to 0 once
    // the station is removed.
    stationCover->setFraction(0.0f);
    stationCover->updateVisuals();
    scene->addTail(stationCover);
    flockA = new QelBase();
    scene->addTail(flockA);
    const float X = h * 4.5f;
    // Only flockA draws per-chicken speeds, which scale each chicken's progress in the swarm step
    // below.
    CutsceneIntro4::addFlock(flockA, 75, X - 250.0f, 200.0f, 200.0f, 180.0f, 0.4f, 0.4f, true);
    cannonBack = new PuppetEggCannon(0, 0);
    cannonBack->position = Vector(X, 0.0f, 0.0f);
    scene->addTail(cannonBack);
    cannonFront = new PuppetEggCannon(1, 0);
    cannonFront->position = Vector(X, 0.0f, 0.0f);
    scene->addTail(cannonFront);
    flockB = new QelBase();
    scene->addTail(flockB);
    CutsceneIntro4::addFlock(flockB, 100, X + 150.0f, 100.0f, 250.0f, 225.0f, 0.7f, 0.3f, false);
    // The camera starts on the cannon at 4h. The key at 1.0 s pans it to the station at h.
    setCameraPosition(h * 4.0f, 0.0f);

    // eggHit is where the egg meets the station, at 1.3h.
    const float eggHit = h * 1.3f;
    script << cut::call(1.0, [=](double, double) {
        egg = new ProgressBar(EffectResources::texture(L"eggCannonEgg"), -1, 0, false);
        egg->setFraction(100.0f);
        egg->rotation.z = kPi;
        egg->position = cannonFront->position;
        egg->updateVisuals();
        // The egg goes ahead of the front cannon frame in the scene list.
        scene->insertBefore(egg, cannonFront);
        // The muzzle is a quarter of the skin width left of the front frame, or the frame position
        // itself when it has no skin.
        const float quarterFrame = cannonFront->pSkin ? cannonFront->pSkin->width * 0.25f : 0.0f;
        const Vector muzzle = cannonFront->position - Vector(quarterFrame, 0.0f, 0.0f);
        // Each anchor gets its own sparks and blast, with the blast inserted right after its
        // sparks.
        BasicLink* after[] = {cannonBack, egg};
        for (BasicLink* anchor : after) {
            SparkBurst* sparks = new SparkBurst(10, 0, muzzle.x, muzzle.y, muzzle.z, 200.0f, 600.0f, kPi, kPi / 2.0f,
                                                1.0, 0.4f);
            ExplosionBurst* blast = new ExplosionBurst(16, 0xff0080ffu, muzzle.x - 50.0f, muzzle.y, muzzle.z, 100.0f,
                                                       300.0f, kPi, kPi / 2.0f, 0.5, 1.0, 1.0f, 2.0f);
            scene->insertAfter(sparks, anchor);
            scene->insertAfter(blast, sparks);
        }
    }) << cut::shake(1.0, 0.1f, 2.0) << cut::sound(1.0, L"cannonFire", 1.0f) << cut::musicVolume(1.0, 0.01f, 1.0)
           << cut::cameraKey(1.0, 6, h, 0.0f, 2.0) << cut::range(1.0, 3.0, [=](double t, double) {
        if (!egg) return;
        // (t - 1.0) * 0.5 spans 2 s, moving the egg from X to eggHit by 3.0 s.
        egg->position = ease(1, Vector(X, 0, 0), Vector(eggHit, 0, 0), (t - 1.0) * 0.5);
        egg->updateVisuals();
    }) << cut::shake(3.0, 0.1f, 0.5) << cut::sound(3.0, L"eggShellCrack", 1.0f) << cut::sound(3.0, L"eggSplat", 1.0f)
           << cut::range(3.0, 3.25, [=](double t, double) {
        if (!egg) return;
        // p spans 0.25 s (×4). The egg slides 0.4h further left (1.6h * 0.25) while shrinking as
        // the cover grows; p = 0.5 puts it at 1.1h.
        const double p = (t - 3.0) * 4.0;
        egg->position = ease(1, Vector(eggHit, 0, 0), Vector(eggHit + h * -1.6f * 0.25f, 0, 0), p);
        egg->updateVisuals();
        egg->setFraction(static_cast<float>(1.0 - p));
        stationCover->setFraction(static_cast<float>(p));
        // A debris puff is added each frame. Its y spread widens with p, and its x trails the egg
        // by 75(1 - p).
        const float y = (draw() * 100.0f - 50.0f) * static_cast<float>(p);
        scene->addTail(new EffectDebris(5, 2, false, Vector(egg->position.x - 150.0f * 0.5f * static_cast<float>(1.0 - p), y, 0.0f),
                                        0.0f, kPi, 2.0f * kPi, 200.0f, 600.0f, 0.5f, 1.0f, 1.0, 0.0));
    }) << cut::call(3.25, [=](double, double) {
        // Pins the end values whatever p the range's last frame reached.
        if (egg) egg->setFraction(0.0f);
        stationCover->setFraction(1.0f);
    }) << cut::stream(3.25, L"soundSuspense") << cut::caption(5.25, TXT_CUTSCENEINTRO6X1, 3.0)
           << cut::shake(9.25, 0.12f, 2.5) << cut::call(9.25, [=](double, double) {
        // Every burst, debris, spark ring and flash is centred on the station at h.
        const Vector at(h, 0.0f, 0.0f);
        scene->addTail(new EffectBurst(EffectResources::texture(L"debrisPanel"), 7, 0, at, 0.0f, kPi / 2.0f,
                                       1.5f * kPi, 300.0f, 600.0f, 0.5f, 1.0f, 0.5, 0.125));
        scene->addTail(new EffectDebris(7, 100, false, at, 0.0f, kPi / 2.0f, 1.5f * kPi, 50.0f, 400.0f, 0.2f, 0.5f, 0.5, 0.0));
        Skin* spark = EffectResources::skin(L"sparkB:1");
        scene->addTail(new EffectSparks(spark, 20, at.x, at.y, at.z, 0.0f, 2.0f * kPi, 400.0f, 800.0f, 1.0f, 1.0f, 1.0));
        scene->addTail(new EffectSparks(spark, 20, at.x, at.y, at.z, 0.0f, 2.0f * kPi, 300.0f, 600.0f, 1.0f, 1.0f, 0.8));
        scene->addTail(new EffectSparks(spark, 20, at.x, at.y, at.z, 0.0f, 2.0f * kPi, 200.0f, 400.0f, 1.0f, 1.0f, 0.6));
        scene->addTail(new ExplosionBurst(10, 0xffffffffu, at.x, at.y, at.z, 20.0f, 200.0f, 0.0f, 2.0f * kPi, 0.3, 0.6,
                                          3.0f, 4.0f));
    }) << cut::soundAt(9.25, L"explosionBoss", 0.0f, 0.0f, -0.5f, -0.5f)
           << cut::soundAt(9.25, L"explosionMetalLarge", 0.0f, 0.0f, -0.5f, -0.5f)
           << cut::call(10.25, [=](double, double) {
        if (station) {
            // The station is removed from the scene before it is deleted, then nulled so a repeat
            // call does nothing.
            scene->removeChild(station);
            delete station;
            station = nullptr;
        }
        stationCover->setFraction(0.0f);
    }) << cut::caption(10.25, TXT_CUTSCENEINTRO6X2, 3.0) << cut::caption(15.25, TXT_CUTSCENEINTRO6X3, 3.0)
           << cut::musicVolume(15.25, 1.0f, 3.0) << cut::caption(19.25, TXT_CUTSCENEINTRO6X4, 3.0)
           << cut::call(20.25, [=](double, double) {
        // The ship jumps to 3.25h just as the camera starts back toward 4h.
        if (speaker) speaker->position = Vector(h * 3.25f, -75.0f, 0.0f);
    }) << cut::cameraKey(20.25, 6, h * 4.0f, 0.0f, 5.0) << cut::say(25.25, TXT_CUTSCENEINTRO6X5, 0, 3.0)
           << cut::range(25.25, 34.25, [=](double t, double dt) {
        // Progress divides by 15 s over a 9 s range, so p only reaches 0.6. A chicken with speed
        // 1.25 reaches 0.75 of its way, and the cannon 0.6 of its way to 6h.
        const double p = (t - 25.25) / 15.0;
        // Without a ship, the chickens converge on the origin instead.
        const Vector target = speaker ? speaker->position : Vector();
        for (QelBase* flock : {flockA, flockB})
            for (BasicLink* l = flock->firstChild; l; l = l->next) {
                // The cast relies on each group holding only chickens added by addFlock; inactive
                // ones are skipped.
                if (!l->isActive()) continue;
                PuppetZoravar* c = static_cast<PuppetZoravar*>(l);
                c->basePosition = ease(2, c->startPosition, target, c->speed * p);
            }
        const Vector cannonAt = ease(2, Vector(X, 0, 0), Vector(h * 6.0f, 0, 0), p);
        cannonBack->position = cannonAt;
        cannonFront->position = cannonAt;
        pluckTimer += dt;
        // Plucks fire once per 0.1 s of accumulated time. Resetting to 0 drops any overshoot, and
        // p goes to playPluck as its third argument.
        if (pluckTimer >= pluckInterval) {
            pluckTimer = 0.0;
            playPluck(draw() * h, 0.5f + 0.3f * draw(), static_cast<float>(p));
        }
    }) << cut::caption(28.25, TXT_CUTSCENEINTRO6X6, 3.0) << cut::ring(33.25) << cut::musicVolume(33.25, 0.0f, 1.0)
           << cut::end(35.25);
}
