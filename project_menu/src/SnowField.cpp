// SnowField: the engine's shared random sequence places the flakes, so a run is repeatable.
#include "SnowField.h"

#include <algorithm>
#include <cmath>

#include "Camera.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "ResourceManager.h"
#include "Texture.h"

namespace {

// A full turn in radians; tick wraps each phase by it.
constexpr double kSnowFieldTwoPi = 6.283185307179586;

// The draw comes from the shared sequence, so placement depends on how many draws came before; the
// result stays below 1 as long as nextRandom stays below 65536.
float random01() { return static_cast<float>(nextRandom()) / 65536.0f; }

}  // namespace

SnowFlake::~SnowFlake() = default;

SnowField::SnowField(Camera* cam, float scaleOfArea, float density)
    : camera(cam), flakeCount(static_cast<int32_t>(density * kFlakesPerDensity)), areaScale(scaleOfArea) {
    texture = static_cast<Texture*>(theEngine->resourceManager->find(L"snowFlake", true));
    // A negative density would give a negative count; clamping to zero keeps the array size and
    // both loops valid.
    if (flakeCount < 0) flakeCount = 0;
    flakes = std::make_unique<SnowFlake[]>(static_cast<size_t>(flakeCount));
    // Without graphics the area falls back to an 800 by 480 screen.
    const int32_t w = theEngine->graphics ? theEngine->graphics->screenWidth : 800;
    const int32_t h = theEngine->graphics ? theEngine->graphics->screenHeight : 480;
    for (int32_t i = 0; i < flakeCount; ++i) {
        SnowFlake& f = flakes[static_cast<size_t>(i)];
        f.phase = static_cast<float>(random01() * kSnowFieldTwoPi);
        // The start positions spread evenly over the area centred on the origin: with w 800 and
        // areaScale 1, x runs from -400 to 400.
        f.drift[0] = -w * areaScale / 2 + random01() * w * areaScale;
        f.drift[1] = -h * areaScale / 2 + random01() * h * areaScale;
        // The depth lies between w / -3 (integer division) and 0: w 800 gives down to -266.
        f.drift[2] = random01() * static_cast<float>(w / -3);
        f.setScaleXY(0.5f);
        // This gives a fixed tilt between -45 and +45 degrees; tick does not touch rotation.z.
        f.rotation.z = static_cast<float>(random01() * M_PI / 2 - M_PI / 4);
        f.updateVisuals();
    }
}

SnowField::~SnowField() = default;

int32_t SnowField::frameOf(float phase, int32_t skinCount) {
    // Zero or one skin gives frame 0.
    if (skinCount <= 1) return 0;
    const double share = std::clamp(phase / kSnowFieldTwoPi, 0.0, 1.0);
    // With 5 skins and phase π, share 0.5 times 4 gives frame 2; the last skin needs a share of 1,
    // a phase of a full turn.
    return static_cast<int32_t>(share * (skinCount - 1));
}

void SnowField::tick(double, double dt) {
    // Without flakes, a camera or skins nothing moves, and the phases stay frozen too.
    if (flakeCount <= 0 || !camera || !texture || texture->skins.empty()) return;
    const float w = (theEngine->graphics ? theEngine->graphics->screenWidth : 800) * areaScale;
    const float h = (theEngine->graphics ? theEngine->graphics->screenHeight : 480) * areaScale;
    const float left = camera->position.x - w / 2, right = camera->position.x + w / 2;
    const float bottom = camera->position.y - h / 2, top = camera->position.y + h / 2;
    for (int32_t i = 0; i < flakeCount; ++i) {
        SnowFlake& f = flakes[static_cast<size_t>(i)];
        // A flake that leaves the camera-centred area moves by one area width per tick, so one far
        // outside it after a camera jump comes back over several ticks.
        if (f.drift[0] < left) f.drift[0] += right - left;
        if (f.drift[0] > right) f.drift[0] -= right - left;
        if (f.drift[1] < bottom) f.drift[1] += top - bottom;
        if (f.drift[1] > top) f.drift[1] -= top - bottom;
        // The phase advances 2 radians per second, one sway about every 3.14 seconds; fmod keeps
        // the sign of its first argument, so a negative sum is moved up by a turn.
        const double sum = f.phase + 2.0 * dt;
        double phase = std::fmod(sum, kSnowFieldTwoPi);
        if (sum < 0) phase += kSnowFieldTwoPi;
        f.phase = static_cast<float>(phase);
        // The flake drifts left 32 and falls 64 units per second; this runs after the wrap, so a
        // flake can sit outside the area until the next tick.
        f.drift[0] -= static_cast<float>(32.0 * dt);
        f.drift[1] -= static_cast<float>(64.0 * dt);
        // The horizontal sway is ±16 around the drift x; y and depth come straight from drift.
        const Vector at(f.drift[0] + 16.0f * std::cos(f.phase), f.drift[1], f.drift[2]);
        const int32_t frame = frameOf(f.phase, static_cast<int32_t>(texture->skins.size()));
        // Skin and position are set on every tick; the other transform arguments are passed as
        // null.
        f.setTransform(texture->skins[static_cast<size_t>(frame)], &at, nullptr, nullptr, nullptr);
    }
}

void SnowField::render() {
    // Flakes are drawn in array order.
    for (int32_t i = 0; i < flakeCount; ++i) flakes[static_cast<size_t>(i)].render();
}
