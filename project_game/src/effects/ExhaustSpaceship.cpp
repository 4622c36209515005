// ExhaustSpaceship: flicker, thrust and the particle stream.
#include "ExhaustSpaceship.h"

#include <algorithm>
#include <cmath>

#include "ClientEffects.h"
#include "ErrorManager.h"
#include "ExhaustSpaceshipParticle.h"
#include "Skin.h"

namespace {
constexpr float kExhaustSpaceshipPi = 3.14159265358979323846f;

// Byte-wise blend of two colour words.
UColor lerpColour(UColor from, UColor to, float t) {
    // Blends each byte on its own and truncates: at t 0.25 a 0x00 channel headed for 0xff becomes
    // 63, and a 0xff channel stays 255.
    UColor out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float a = static_cast<float>((from >> shift) & 0xff), b = static_cast<float>((to >> shift) & 0xff);
        out |= static_cast<UColor>(static_cast<int32_t>(a + (b - a) * t) & 0xff) << shift;
    }
    return out;
}
}  // namespace

ExhaustSpaceship::ExhaustSpaceship() {
    bSkipVisibility = 1;
    for (ExhaustSpaceshipParticle*& p : particles) p = new ExhaustSpaceshipParticle();
    // The frame is set first so that frameHeight below reads the real frame height for
    // lengthScale.
    colorizeExhaust(0, 0xffffffffu);
    flameLength = 16.0f;
    thrust = 1.0f;
    lengthScale = flameLength / frameHeight();
    widthFactor = 1.0f;
    emissionDistance = 100.0f;
    // Hidden with random phases, the particles appear one by one as each phase first wraps past 1.
    restart();
}

ExhaustSpaceship::~ExhaustSpaceship() {
    for (ExhaustSpaceshipParticle* p : particles) delete p;
}

float ExhaustSpaceship::frameHeight() const {
    // Falls back to 1 when there is no skin or no height, so the scale divisions never divide by
    // zero.
    return pSkin && pSkin->height > 0.0f ? pSkin->height : 1.0f;
}

void ExhaustSpaceship::colorizeExhaust(int32_t index, UColor colour) {
    if (!(index < 4)) ErrorManager::assertFailed(L"colorIndex<4", __func__, "ExhaustSpaceship", __LINE__);
    // A negative index is clamped to frame 0, and the frame is only reset when it differs from the
    // current one.
    Skin* frame = ClientEffects::skin(formatString(L"exhaustSpaceship:%d", index < 0 ? 0 : index));
    if (frame != pSkin) setTransform(frame, nullptr, nullptr, nullptr, nullptr);
    // The particles get the colour moved a quarter of the way to white in every byte, alpha
    // included.
    const UColor tint = lerpColour(colour, 0xffffffffu, 0.25f);
    for (ExhaustSpaceshipParticle* p : particles) p->color = tint;
}

void ExhaustSpaceship::setThrust(float length, float newThrust) {
    // Thrust lengthens the flame only above 1: length 16 with thrust 2 gives 32, and with thrust
    // 0.5 it stays 16, though width and emission distance (50) still shrink.
    flameLength = newThrust > 1.0f ? length * newThrust : length;
    lengthScale = flameLength / frameHeight();
    widthFactor = newThrust;
    emissionDistance = newThrust * 100.0f;
    thrust = newThrust;
}

void ExhaustSpaceship::restart() {
    for (ExhaustSpaceshipParticle* p : particles) {
        p->bHidden = true;
        p->phase = ClientEffects::random01();
    }
}

void ExhaustSpaceship::emit(ExhaustSpaceshipParticle& p, float o) {
    p.speed = 1.3f;
    // Scale is 0.5 at the centre of the line (o 0) and 0.25 at either end.
    const float s = (0.5f + 0.5f * std::cos(o * kExhaustSpaceshipPi / 2.0f)) * 0.5f;
    p.scale = Vector(s, s, 1.0f);
    // Points backwards from rotation.z, spread over plus or minus pi/16: o -1 gives pi - pi/16 and
    // o 1 gives pi + pi/16.
    const float a = rotation.z + kExhaustSpaceshipPi + (o + 1.0f) / 2.0f * kExhaustSpaceshipPi / 8.0f - kExhaustSpaceshipPi / 16.0f;
    const float m = flameLength * o / 4.0f;
    p.start = Vector(position.x + std::cos(a + kExhaustSpaceshipPi / 2.0f) * m, position.y + std::sin(a + kExhaustSpaceshipPi / 2.0f) * m, position.z);
    p.end = p.start + Vector(std::cos(a), std::sin(a), 0.0f) * emissionDistance;
    // Brightness falls from 255 at the centre to 32 at either end.
    p.brightness = static_cast<uint8_t>(static_cast<int32_t>(255.0f - 223.0f * std::fabs(o)));
    p.bHidden = false;
}

void ExhaustSpaceship::tick(double total, double dt) {
    // The flicker amplitude grows with thrust up to a cap: thrust 1 gives 0.125, thrust 2 or more
    // gives 0.25.
    const float d = static_cast<float>(std::sin(64.0 * total)) * std::min(0.25f, thrust * 0.125f);
    scale = Vector((1.0f + d) * widthFactor, lengthScale / (1.0f + d / 4.0f), 1.0f);
    updateVisuals();
    // With detail off, the particles are neither moved nor re-emitted.
    if (ClientEffects::detailOn()) {
        for (ExhaustSpaceshipParticle* p : particles) {
            p->phase = static_cast<float>(p->phase + p->speed * dt);
            if (p->phase >= 1.0f) {
                p->phase = std::fmod(p->phase, 1.0f);
                emit(*p, 2.0f * ClientEffects::random01() - 1.0f);
            }
            p->position = p->start + (p->end - p->start) * p->phase;
            p->updateVisuals();
            // Alpha fades linearly over the trip, from the particle's brightness down to 0,
            // clamped to a byte.
            const int32_t alpha = static_cast<int32_t>(p->brightness * (1.0f - p->phase));
            p->color = (p->color & 0x00ffffffu) | (static_cast<UColor>(std::max(0, std::min(255, alpha))) << 24);
        }
    }
    Renderable::tick(total, dt);
}

void ExhaustSpaceship::render() {
    Renderable::render();
    for (ExhaustSpaceshipParticle* p : particles) p->render();
}
