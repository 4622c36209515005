// PuppetSpaceship: the view by heading, the flame behind the ship and the bubble that follows it.
#include "PuppetSpaceship.h"

#include <cmath>

#include "CutsceneMath.h"
#include "EffectResources.h"
#include "SpeechBubble.h"
#include "Texture.h"

using cutscene::kTwoPi;

PuppetSpaceship::PuppetSpaceship(Texture* views_) : views(views_) {
    thrust.set(1.0f);
    // Until the first tick chooses a view by heading, the body shows frame 0.
    body.pSkin = EffectResources::frame(views, 0);
}

PuppetSpaceship::~PuppetSpaceship() = default;

void PuppetSpaceship::attachBubble(SpeechBubble* b) {
    bubble.set(b);
    // The bubble's present position is kept as its offset, so it must be placed relative to the
    // ship before it is attached.
    if (b) bubbleOffset = b->position;
}

void PuppetSpaceship::followBubble() {
    SpeechBubble* b = bubble.get();
    if (!b) return;
    // The ship's x and y are truncated to whole units before the offset is added.
    b->position = Vector(std::trunc(position.x) + bubbleOffset.x, std::trunc(position.y) + bubbleOffset.y,
                         position.z + bubbleOffset.z);
    b->updateVisuals();
}

void PuppetSpaceship::tick(double total, double dt) {
    // Thrust is updated first, so the flame below uses this tick's value.
    thrust.update(total, dt);
    float h = std::fmod(heading, kTwoPi);
    // fmod keeps the sign, so a heading of -pi / 2 becomes 3 pi / 2.
    if (heading < 0.0f) h += kTwoPi;
    if (!(h >= 0.0f && h < kTwoPi)) h = 0.0f;   // a heading past float's range, or exactly 2 pi
    heading = h;

    const int32_t n = EffectResources::frameCount(views);
    bMirrored = false;
    // Without frames, viewFor is skipped and view 0 is kept.
    viewIndex = n > 0 ? viewFor(h, n, bMirrored) : 0;
    Vector bodyScale = scale;
    if (bMirrored) bodyScale.x = -bodyScale.x;
    body.setTransform(n > 0 ? EffectResources::frame(views, viewIndex) : nullptr, &position, &rotation, &bodyScale,
                      nullptr);
    body.color = color;

    // The flame sits 16 units times the y scale behind the ship along its heading, with the
    // vertical part squeezed to three quarters.
    const float d = -16.0f * scale.y;
    const Vector flameAt(position.x + std::cos(h) * d, position.y + 0.75f * std::sin(h) * d, position.z);
    const Vector flameTurn(0.0f, 0.0f, exhaustTurn(h));
    exhaust.setTransform(nullptr, &flameAt, &flameTurn, nullptr, nullptr);
    exhaust.setThrust(flameLength() * scale.y, scale.y * thrust.value);
    exhaust.tick(total, dt);
    // The bubble follows only after the ship's position is final for this tick.
    followBubble();
}

void PuppetSpaceship::render() {
    // The exhaust is drawn before the body, so the body covers it.
    exhaust.render();
    body.render();
}
