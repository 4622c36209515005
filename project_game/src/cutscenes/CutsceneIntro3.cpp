// CutsceneIntro3: the route and the script.
#include "CutsceneIntro3.h"

#include <algorithm>
#include <cmath>

#include "CutsceneMath.h"
#include "PuppetPlayerShip.h"
#include "TextIds.h"

namespace {
using cutscene::RoutePoint;
// The ship runs this route from its last point back to its first (see the distance in the frame
// step).
constexpr RoutePoint kIntroRoute[] = {
    {128, 44, -36, -44},   {8, -70, -32, -1},    {-13, 19, 14, 37},    {63, 64, 21, -13},    {29, -11, -23, -17},
    {-60, -32, -37, 22},   {-94, 52, 16, 30},    {-20, 68, 4, -17},    {-68, 27, -34, -1},   {-156, 75, -22, 16},
    {-219, 60, 11, -27},   {-150, 56, -48, 30},  {-241, -17, -44, -6}, {-249, 50, 58, 8},    {-209, -21, -30, -11},
    {-266, -43, -23, 31},  {-356, 10, -14, 60},  {-310, 32, -39, -35}, {-267, 63, 49, -32},  {-318, -8, -10, 34},
    {-245, 13, 41, -11},   {-185, 18, 29, -21},  {-174, -57, -28, 33}, {-260, -68, -19, 43}, {-306, -83, 39, -2},
    {-335, -50, -32, -40},
};
using cutscene::kPi;
}  // namespace

CutsceneIntro3::CutsceneIntro3() {
    sceneName = L"CutsceneIntro3";
    // The point count comes from the array size, so rows can be added without changing this call.
    addRoute(route, kIntroRoute, sizeof(kIntroRoute) / sizeof(kIntroRoute[0]));
    PuppetPlayerShip* ship = new PuppetPlayerShip();
    ship->heading = kPi;
    ship->thrust.set(0.25f);
    ship->scale = Vector(0.75f, 0.75f, 0.75f);
    speaker = ship;
    scene->addTail(ship);
    setCameraPosition(static_cast<float>(-evenWidth()), 0.0f);
    const float half = static_cast<float>(screenW() / 2);

    script << cut::everyFrame([this](double t, double) {
        // p eases from 0 to 1 between 3 s and 13 s and is clamped outside that span, so the ship
        // holds still before and after.
        const float p = InterpolatedValue::interpolate(6, 0.0f, 1.0f, std::clamp(static_cast<float>((t - 3.0) / 10.0), 0.0f, 1.0f));
        // The heading grows 4 radians a second throughout, independent of p.
        speaker->heading = static_cast<float>(4.0 * t);
        // s = 0.25 + 0.75 sin(πp) is 0.25 at both ends and 1.0 at p = 0.5, so the ship swells
        // mid-route.
        const float s = 0.25f + 0.75f * std::sin(kPi * p);
        speaker->scale = Vector(s, s, s);
        // The distance (1 - p) * totalLength starts at the route's end and reaches its start at p
        // = 1.
        speaker->position = route.evaluate(nullptr, false, false, (1.0f - p) * route.totalLength);
    })
           << cut::caption(6.0, TXT_CUTSCENEINTRO3X1, 4.0) << cut::cameraKey(6.0, 6, half, 0.0f, 7.0)
           << cut::caption(14.0, TXT_CUTSCENEINTRO3X2, 5.0) << cut::ring(20.0) << cut::musicVolume(20.0, 0.0f, 1.0)
           << cut::end(22.0);
}
