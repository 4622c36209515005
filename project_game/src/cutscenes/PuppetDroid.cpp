// PuppetDroid: the bob and the engine frames.
#include "PuppetDroid.h"

#include <algorithm>
#include <cmath>

#include "EffectRandom.h"
#include "EffectResources.h"
#include "Qel.h"

PuppetDroid::PuppetDroid() : engineTexture(EffectResources::texture(L"droidEngine")) {
    enginePhase = EffectRandom::unit();
    bobPhase = EffectRandom::unit();
    pSkin = EffectResources::skin(L"droidCutscene:0");
    // scaleFactor is still 1 here, so a later change to it scales the bob but not the body or the
    // engine.
    scale = Vector(scaleFactor, scaleFactor, 1.0f);
    engine.scale = scale;
}

void PuppetDroid::tick(double, double dt) {
    constexpr float kTwoPi = 6.28318530717958647692f;
    // Adding dt to a phase that wraps at 1 gives one bob per second.
    bobPhase = std::fmod(bobPhase + static_cast<float>(dt), 1.0f);
    // The offset 3 cos - 3 runs from 0 at phase 0 down to -6 at phase 0.5, times scaleFactor.
    const Vector at = basePosition + Vector(0.0f, (3.0f * std::cos(kTwoPi * bobPhase) - 3.0f) * scaleFactor, 0.0f);
    setTransform(pSkin, &at, nullptr, nullptr, nullptr);
    enginePhase = std::fmod(enginePhase + 2.0f * static_cast<float>(dt), 1.0f);
    // fmod keeps the sign of its argument, so a negative dt would leave a negative phase without
    // this.
    if (enginePhase < 0.0f) enginePhase += 1.0f;
    const int32_t n = EffectResources::frameCount(engineTexture);
    // For example, with 4 frames at phase 0.6 this gives frame 2. With no frames it gives -1,
    // which the max below turns into 0.
    const int32_t frame = std::min(static_cast<int32_t>(std::clamp(enginePhase, 0.0f, 1.0f) * static_cast<float>(n)),
                                   n - 1);
    engine.setTransform(EffectResources::frame(engineTexture, std::max(frame, 0)), &at, nullptr, nullptr, nullptr);
    engine.color = color;
}

void PuppetDroid::render() {
    Renderable::render();
    engine.render();
}
