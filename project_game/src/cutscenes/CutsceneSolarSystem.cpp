// CutsceneSolarSystem: the scene and its script.
#include "CutsceneSolarSystem.h"

#include "PuppetEggCannon.h"
#include "PuppetPlayerShip.h"
#include "TextIds.h"

CutsceneSolarSystem::CutsceneSolarSystem() {
    sceneName = L"CutsceneSolarSystem";
    const int32_t W = screenW(), H = screenH();
    // Integer halves of the screen before the cast; h and H2 scale every position below.
    const float h = static_cast<float>(W / 2), H2 = static_cast<float>(H / 2);
    addStarfield(0);
    addSun(0xffffffffu, L"godcorona2:0", 0x800080ffu, 0.0f, static_cast<float>(H / 4), 1.5f, 2.0f);
    // Frame 0 is kept as cannonBack and frame 1 as cannonFront; both share one position and half
    // scale.
    for (int32_t frame = 0; frame < 2; ++frame) {
        PuppetEggCannon* cannon = new PuppetEggCannon(frame, 0);
        cannon->position = Vector(h * 4.5f, 0.0f, 0.0f);
        cannon->scale = Vector(0.5f, 0.5f, 0.5f);
        scene->addTail(cannon);
        (frame == 0 ? cannonBack : cannonFront) = cannon;
    }
    addSprite(L"planets:3", h * 2.0f, H2 * 0.5f);
    speaker = new PuppetPlayerShip();
    speaker->thrust.speed = 0.5f;
    speaker->thrust.set(1.0f);
    speaker->position = Vector(-h * 4.0f, 0.0f, 0.0f);
    scene->addTail(speaker);
    // W % 2 - W equals -2h for both odd and even widths: W = 1281 gives 1 - 1281 = -1280 = -2 ×
    // 640.
    setCameraPosition(static_cast<float>(W % 2 - W), 0.0f);

    // The point where the ship waits between its two moves; one move ends there and the next
    // starts there, so it never jumps.
    const Vector low(h * 0.5f, H2 * -0.5f, 0.0f);
    // Runs from the first frame, so the cannons' y of 0 set above becomes H2 / 2 at once. Both
    // halves creep from 4.5h to 2.75h over 60 s through t / 60.
    script << cut::everyFrame([=](double t, double) {
        const Vector at = ease(1, Vector(h * 4.5f, H2 * 0.5f, 0), Vector(h * 2.75f, H2 * 0.5f, 0), t / 60.0);
        cannonBack->position = at;
        cannonFront->position = at;
    }) << cut::range(1.1, 6.1, [=](double t, double) {
        // Over 1.1–6.1 s the ship moves from -3.1h to low; its starting x of -4h is overwritten on
        // the first frame of this range.
        speaker->position = ease(3, Vector(h * -3.1f, 0, 0), low, (t - 1.1) / 5.0);
    }) << cut::cameraKey(1.1, 6, h * 1.25f, 0.0f, 5.0) << cut::thrust(4.1, 0, 0.25f)
           << cut::say(7.1, TXT_CUTSCENESOLARSYSTEM1, 0, 3.0) << cut::say(11.1, TXT_CUTSCENESOLARSYSTEM2, 0, 3.0)
           << cut::cameraKey(15.1, 6, h * 2.75f, 0.0f, 3.0) << cut::musicVolume(15.1, 0.0f, 1.0)
           << cut::music(17.1, L"musicEggCannon") << cut::thrust(17.1, 0, 1.0f)
           << cut::caption(18.1, TXT_CUTSCENESOLARSYSTEM3, 3.0) << cut::range(18.1, 23.1, [=](double t, double) {
        // From 18.1 to 23.1 s the ship moves from low to (2.25h, -H2/2), while thrust is raised at
        // 17.1 s and lowered at 21.1 s around the move.
        speaker->position = ease(6, low, Vector(h * 2.25f, H2 * -0.5f, 0), (t - 18.1) / 5.0);
    }) << cut::thrust(21.1, 0, 0.25f) << cut::say(23.1, TXT_CUTSCENESOLARSYSTEM4, 0, 2.0)
           << cut::say(27.1, TXT_CUTSCENESOLARSYSTEM5, 0, 9.0) << cut::caption(37.1, TXT_CUTSCENESOLARSYSTEM6, 2.0)
           << cut::caption(40.1, TXT_CUTSCENESOLARSYSTEM7, 3.0) << cut::say(45.1, TXT_CUTSCENESOLARSYSTEM8, 0, 2.0)
           << cut::caption(48.1, TXT_CUTSCENESOLARSYSTEM9, 5.0) << cut::ring(54.1) << cut::musicVolume(54.1, 0.0f, 1.0)
           << cut::end(56.1);
}
