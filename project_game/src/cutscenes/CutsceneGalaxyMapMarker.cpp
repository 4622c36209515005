// CutsceneGalaxyMapMarker: the route, markers, names, the travel and the states.
#include "CutsceneGalaxyMapMarker.h"

#include <algorithm>
#include <cmath>

#include "CutsceneMath.h"
#include "EffectResources.h"
#include "GameText.h"
#include "Global.h"
#include "Logger.h"
#include "Ladder.h"
#include "PuppetPlayerShip.h"
#include "TextIds.h"
#include "TextLabel.h"

namespace {
using cutscene::RoutePoint;
// Twenty route points, each a position then a tangent, scaled by kRouteScale in addRoute.
constexpr RoutePoint kMapRoute[] = {
    {128, 43, -27, -34},  {87, -69, 20, -17},  {185, -18, 35, 37},  {126, -3, -90, -79}, {-10, 1, 39, 70},
    {115, 83, 46, 0},     {251, 69, 47, 33},   {309, -25, -40, -41}, {233, -25, 44, 74}, {349, 34, -28, -73},
    {340, -75, -32, -22}, {267, 3, -36, 4},    {158, -67, -55, -48}, {39, -28, 16, 49},  {54, 59, -18, 25},
    {-67, 60, -44, -30},  {-171, 28, -39, 5},  {-265, 5, 47, -52},  {-303, -17, 11, -30}, {-335, -50, -14, -15},
};
// Stop distances on a route of length 7867; stopShare divides by that to get the fraction of the
// route.
constexpr float kStopAt[] = {0, 198, 458, 729, 1108, 1207, 1862, 4340, 5916, 6664, 7440};
constexpr UColor kMarkerColour = 0xff00ccffu;
}  // namespace

void CutsceneGalaxyMapMarker::buildRoute(BezierPath& route) {
    addRoute(route, kMapRoute, sizeof(kMapRoute) / sizeof(kMapRoute[0]));
}

// Stop 1 gives 198/7867, about 0.025; the last stop and beyond give exactly 1 so it lands on
// totalLength.
float CutsceneGalaxyMapMarker::stopShare(int32_t stop) { return stop >= STOPS - 1 ? 1.0f : kStopAt[stop] / 7867.0f; }

// Keeps the camera within plus or minus the even screen width and truncates to whole units: w2
// 1280 turns 1500 into 1280 and 12.7 into 12.
float CutsceneGalaxyMapMarker::cameraX(float routeX) {
    const float w2 = static_cast<float>(evenWidth());
    return std::trunc(std::clamp(routeX, -w2, w2));
}

// Clamping to STOPS-2 keeps stopIndex + 1 a valid stop for the leg's target.
CutsceneGalaxyMapMarker::CutsceneGalaxyMapMarker(int32_t index, int32_t spin, SoundStream* music_)
    : bSpin(spin ? 1 : 0), stopIndex(std::clamp(index, 0, STOPS - 2)) {
    sceneName = L"CutsceneGalaxyMapMarker";
    music = music_;
    buildRoute(route);
    // Converts each stop's fraction to an absolute distance on the built route.
    for (int32_t i = 0; i < STOPS; ++i) stops[i] = route.totalLength * stopShare(i);
    // travel starts at this chapter's stop and aims at the next one.
    travel.set(stops[stopIndex]);
    travel.setTarget(stops[stopIndex + 1], 0.0f);
    setCameraPosition(cameraX(route.evaluate(nullptr, false, false, travel.value).x), 0.0f);

    ladder = new Ladder();
    ladder->bSkipVisibility = 1;   // its bounds change every frame
    scene->addTail(ladder);

    // Only stops that hasMarker accepts for this stopIndex get a marker.
    for (int32_t i = 0; i < STOPS; ++i) {
        if (!hasMarker(i, stopIndex)) continue;
        const Vector at = route.evaluate(nullptr, false, false, stops[i]);
        Renderable* marker = new Renderable();
        marker->setTransform(EffectResources::skin(L"mapMarker:0"), &at, nullptr, nullptr, nullptr);
        marker->color = kMarkerColour;
        scene->addTail(marker);
        ++markerCount;
    }

    PuppetPlayerShip* ship = new PuppetPlayerShip();
    ship->scale = Vector(0.75f, 0.75f, 0.75f);
    speaker = ship;
    scene->addTail(ship);

    // Each name sits 10 units from its stop on y, truncated to whole units.
    auto addName = [&](int32_t text, float distance) {
        const Vector at = route.evaluate(nullptr, false, false, distance);
        TextLabel* label = new TextLabel(GameText::get(text), theApplication ? theApplication->fontSmallOutline : nullptr,
                                         kMarkerColour, std::trunc(at.x), std::trunc(at.y) + 10.0f, at.z);
        label->bShadow = false;
        label->flags = 0x24;
        addTail(label);
        ++nameCount;
    };
    // Names appear for stops 0 to stopIndex plus the route's end, so the destination stop's name
    // is not shown.
    for (int32_t i = 0; i <= stopIndex; ++i) addName(TXT_PLANETNAME0 + i, stops[i]);
    addName(TXT_SOLARSYSTEM, route.totalLength);

    // Starts the chain that onStateChange advances: 1 pans the camera, 2 raises the ring, 3 sets
    // bDone.
    setState(1, false, 4.0);

    // travel advances only in state 1; the ladder, ship position and thrust are refreshed every
    // frame.
    script << cut::everyFrame([this](double t, double dt) {
        if (state == 1) travel.update(t, dt);
        ladder->update(route, travel.value);
        float angle = 0.0f;
        speaker->position = route.evaluate(&angle, false, false, travel.value);
        // A spinning ship turns at 8 rad/s; otherwise it faces along the route angle from
        // evaluate.
        speaker->heading = bSpin ? static_cast<float>(8.0 * t) : angle;
        // Thrust rises from 0.25 to 1 with clamped travel progress.
        speaker->thrust.set(InterpolatedValue::interpolate(9, 0.25f, 1.0f, std::clamp(travel.progress, 0.0f, 1.0f)));
    });
}

CutsceneGalaxyMapMarker::~CutsceneGalaxyMapMarker() = default;

void CutsceneGalaxyMapMarker::onStateChange() {
    switch (state) {
    case 1:
        // Pans the camera to the next stop's clamped x, then moves to state 2.
        addCameraKey(6, cameraX(route.evaluate(nullptr, false, false, stops[stopIndex + 1]).x), 0.0f, 8.0);
        setState(2, false, 10.0);
        break;
    case 2:
        QEL_LOG(L"Cutscene %s: the ring rises at %.2f s", sceneName, totalTime);
        raiseRing();
        setState(3, false, 2.0);
        break;
    case 3: bDone = 1; break;
    default: break;
    }
}
