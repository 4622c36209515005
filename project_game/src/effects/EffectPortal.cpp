// EffectPortal: the phases, the swirls and the tilt across the view.
#include "EffectPortal.h"

#include <algorithm>
#include <cmath>

#include "Camera.h"
#include "ClientEffects.h"
#include "Context.h"
#include "EffectPortalSwirl.h"
#include "EffectRandom.h"

namespace {
// Pi, used for the tilt angles and the random swirl direction.
constexpr float kPortalPi = 3.14159265358979323846f;
}

// The portal starts at scale (0, 0, 1) and in the opening phase, so it grows from nothing.
EffectPortal::EffectPortal(UColor colour, bool flip, Vector where, float depth, float newSize)
    : centre(where.x, where.y, 0.0f), z(depth), size(newSize), bFlip(flip) {
    bSkipVisibility = 1;
    const Vector at(centre.x, centre.y, z);
    const Vector none(0.0f, 0.0f, 1.0f);
    setTransform(ClientEffects::skin(L"portal:0"), &at, nullptr, &none, nullptr);
    color = colour;
    state = STATE_OPENING;
}

// Opening grows the share from 0 to 1 over 2 s, so age 1 gives 0.5. Closing shrinks it from 1 to 0
// over 2 s, and every other phase gives 1.
float EffectPortal::openShare(int32_t phase, double age) {
    if (phase == STATE_OPENING) return static_cast<float>(std::min(1.0, 0.5 * age));
    if (phase == STATE_CLOSING) return static_cast<float>(std::max(0.0, 1.0 - 0.5 * age));
    return 1.0f;
}

// Unflipped, b 0 gives 0, b 0.5 gives pi / 4 and b 1 gives pi / 2. Flipped, the range is shifted
// down to -pi / 2 through 0.
float EffectPortal::tiltAt(bool flip, float b) {
    const float base = flip ? -kPortalPi / 4.0f : kPortalPi / 4.0f;
    return base + b * kPortalPi / 2.0f - kPortalPi / 4.0f;
}

// The children are walked on every call, so the cost grows with the number of swirls.
int32_t EffectPortal::swirlCount() const {
    int32_t n = 0;
    for (BasicLink* l = firstChild; l; l = l->next) n += 1;
    return n;
}

void EffectPortal::spawnSwirl() {
    // Swirls start between 25 and 150 units from the centre, times size.
    const float distance = (25.0f + 125.0f * EffectRandom::unit()) * size;
    const float direction = 2.0f * kPortalPi * EffectRandom::unit();
    addTail(new EffectPortalSwirl(centre, z, distance, direction));
}

// When no view span is found the portal counts as centred. Otherwise the share is clamped to [0,
// 1].
float EffectPortal::viewShare() {
    float left = 0.0f, right = 0.0f;
    if (!ClientEffects::viewSpan(this, left, right)) return 0.5f;
    return std::min(1.0f, std::max(0.0f, (centre.x - left) / (right - left)));
}

void EffectPortal::tick(double total, double dt) {
    const double age = timeInState;
    if (state == STATE_OPENING) {
        // The limit is (2 * age + 1)^2, capped at MAXSWIRLS_OPENING: age 0 gives 1, age 1 gives 9,
        // and age 2 gives 25. One swirl is added per tick at most.
        const double grown = 2.0 * age + 1.0;
        const int32_t limit = static_cast<int32_t>(std::min(std::floor(grown * grown), static_cast<double>(MAXSWIRLS_OPENING)));
        if (swirlCount() < limit) spawnSwirl();
    } else if (state == STATE_OPEN) {
        // While open, it spawns as long as at most 24 swirls remain, so it holds up to 25. While
        // closing it spawns none.
        if (swirlCount() <= 24) spawnSwirl();
    }
    // The scale is set before Renderable::tick and the turn after it.
    const float s = openShare(state, age) * size;
    const Vector grownScale(s, s, scale.z);
    setTransform(nullptr, nullptr, nullptr, &grownScale, nullptr);
    Renderable::tick(total, dt);
    // The portal spins at one radian per second about z and tilts about y by where it stands in
    // the view.
    const Vector turn(0.0f, tiltAt(bFlip, viewShare()), -static_cast<float>(total));
    setTransform(nullptr, nullptr, &turn, nullptr, nullptr);
}

// The swirls are drawn first so the portal covers them.
void EffectPortal::render() {
    QelBase::render();   // the streaks
    Renderable::render();
}
