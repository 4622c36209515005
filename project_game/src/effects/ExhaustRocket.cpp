// ExhaustRocket: emission across the line, flight and fading of the puffs.
#include "ExhaustRocket.h"

#include <cmath>

#include "EffectRandom.h"
#include "ExhaustRocketParticle.h"

namespace {
constexpr float kExhaustRocketPi = 3.14159265358979323846f;
}

ExhaustRocket::ExhaustRocket() {
    for (ExhaustRocketParticle*& p : particles) {
        p = new ExhaustRocketParticle();
        respawn(*p);
    }
    // Start hidden at random ages, so the puffs show one after another rather than as a block.
    for (ExhaustRocketParticle* p : particles) {
        p->bHidden = true;
        p->age = EffectRandom::unit();
    }
}

ExhaustRocket::~ExhaustRocket() {
    for (ExhaustRocketParticle* p : particles) delete p;
}

void ExhaustRocket::respawn(ExhaustRocketParticle& p) { respawnAt(p, 2.0f * EffectRandom::unit() - 1.0f); }

void ExhaustRocket::respawnAt(ExhaustRocketParticle& p, float r) {
    p.age = 0.0f;
    // Puffs from the ends of the line are smaller and die first.
    p.fadeRate = std::fabs(r) * 4.0f + 4.0f;
    const float s = std::cos(r * kExhaustRocketPi / 2.0f) * 0.5f + 0.5f;
    p.scale.x = s;
    p.scale.y = s;
    p.velocity = Vector(std::cos(angle), std::sin(angle), 0.0f) * speed;
    const float across = angle + kExhaustRocketPi / 2.0f;
    const float offset = width * 0.5f * r;
    p.position = Vector(position.x + std::cos(across) * offset, position.y + std::sin(across) * offset, 0.0f);
    p.updateVisuals();
    p.color = tint;
    p.bHidden = false;
}

void ExhaustRocket::tick(double, double dt) {
    for (ExhaustRocketParticle* p : particles) {
        p->position += p->velocity * static_cast<float>(dt);
        p->updateVisuals();
        const int32_t alpha = static_cast<int32_t>(255.0f - p->age * 255.0f);
        p->color = (p->color & 0x00ffffffu) | (static_cast<UColor>(alpha & 0xff) << 24);
        p->age = static_cast<float>(static_cast<double>(p->age) + static_cast<double>(p->fadeRate) * dt);
        if (p->age >= 1.0f) respawn(*p);
    }
}

void ExhaustRocket::render() {
    for (ExhaustRocketParticle* p : particles) p->render();
}
