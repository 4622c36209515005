// EffectCrazyBeam: the path rebuilt for each length, the turning angles and the flowing texture.
#include "EffectCrazyBeam.h"

#include <algorithm>
#include <cmath>

#include "BeamRibbon.h"
#include "ClientEffects.h"
#include "Qel.h"
#include "QelGraphics.h"

namespace {
constexpr float kEffectCrazyBeamPi = 3.14159265358979323846f;
}

EffectCrazyBeam::EffectCrazyBeam() {
    // 32 sections when detail is non-zero, else 16.
    ribbon = new BeamRibbon(ClientEffects::detail() != 0 ? 32 : 16);
    ribbon->setSkin(ClientEffects::quad(L"crazyBeam:0"));
    ribbon->bPathTexturing = true;
    ribbon->taper = 0.5f;
    // The renderable owns and deletes the ribbon, so the destructor has nothing to free.
    bOwnsSkin = true;
    setTransform(ribbon, nullptr, nullptr, nullptr, nullptr);
}

EffectCrazyBeam::~EffectCrazyBeam() = default;

void EffectCrazyBeam::setPower(float power) { ribbon->widthScale = power; }

float EffectCrazyBeam::tangentLength(float length, float screenHeight) {
    // L 400 on an 800-pixel screen: t 0.5, giving 200 + (50 - 200) x 0.5 = 125. A screen height of
    // 0 gives half of L.
    const float t = screenHeight != 0.0f ? std::clamp(length / screenHeight, 0.0f, 1.0f) : 0.0f;
    return 0.5f * length + (0.125f * length - 0.5f * length) * t;
}

void EffectCrazyBeam::tick(double total, double dt) {
    if (!bHidden) {
        // Each angle eases toward its target. Once there, it gets a new random target between 0
        // and a full turn. This is skipped while hidden.
        for (InterpolatedValue* a : {&bendAngle, &swingAngle}) {
            a->update(total, dt);
            if (a->progress >= 1.0f) a->setTarget(2.0f * kEffectCrazyBeamPi * ClientEffects::random01(), 0.0f);
        }
        const float flow = static_cast<float>(4.0 * total);
        // The texture runs 4 repeats a second. Only the fraction is kept, so the offset stays
        // within (-1, 0].
        ribbon->textureOffset = -(flow - std::floor(flow));
    }
    EffectBeam::tick(total, dt);
}

void EffectCrazyBeam::setBeam(bool, float length, float) {
    path.clear();
    const float h = theEngine->graphics ? static_cast<float>(theEngine->graphics->screenHeight) : 0.0f;
    const float k = tangentLength(length, h);
    const float b = bendAngle.value;
    // Maps the swing into a quarter turn either way: cos 1 gives pi/4, cos -1 gives -pi/4.
    const float s = (std::cos(swingAngle.value) + 1.0f) * 0.5f * kEffectCrazyBeamPi / 2 - kEffectCrazyBeamPi / 4;
    // The start tangent lies along +x, so the beam leaves the muzzle straight. The middle tangent
    // turns freely by the bend angle.
    path.addPoint(Vector(0.0f, 0.0f, 0.0f), 0.0f, Vector(k, 0.0f, 0.0f), 0.0f);
    path.addPoint(Vector(length / 2, 0.0f, 0.0f), 0.0f, Vector(k * std::cos(b), k * std::sin(b), 0.0f), 0.0f);
    path.addPoint(Vector(length, 0.0f, 0.0f), 0.0f, Vector(k * std::cos(s), k * std::sin(s), 0.0f), 0.0f);
    ribbon->setPath(&path);
    // The path is rebuilt on each call, and the ribbon spans its whole length with the clamps at
    // both ends.
    ribbon->layout(0.0f, path.totalLength, 0.0f, path.totalLength);
    updateVisuals();
}
