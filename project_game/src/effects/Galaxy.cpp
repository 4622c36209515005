// Galaxy: the picture and the glints' timing.
#include "Galaxy.h"

#include "EffectRandom.h"
#include "EffectResources.h"
#include "GalaxyGlint.h"
#include "QelGraphics.h"
#include "Renderable.h"

Galaxy::Galaxy() {
    Renderable* picture = new Renderable();
    picture->setTransform(EffectResources::skin(L"galaxy:0"), nullptr, nullptr, nullptr, nullptr);
    // The picture is added first, so it comes ahead of every glint in the child list.
    addTail(picture);
}

void Galaxy::tick(double total, double dt) {
    QelBase::tick(total, dt);
    if (!(total > nextGlintTime)) return;
    // The first pass finds no time scheduled yet, so it only schedules the next glint.
    if (nextGlintTime != 0.0) {
        const float w = static_cast<float>(theEngine->graphics ? theEngine->graphics->screenWidth : 800);
        const float h = static_cast<float>(theEngine->graphics ? theEngine->graphics->screenHeight : 480);
        // With unit() in [0, 1), x spans -1.5 to 1.5 screen widths from the centre, and y spans
        // the same in heights.
        const float x = w * (6.0f * EffectRandom::unit() - 3.0f) / 2.0f;
        const float y = h * (6.0f * EffectRandom::unit() - 3.0f) / 2.0f;
        addTail(new GalaxyGlint(Vector(x, y, 0.0f), 0.0f));
        ++glintsSpawned;
    }
    // The next glint comes 0.1 to 0.5 seconds from now.
    nextGlintTime = total + 0.1 + 0.4 * EffectRandom::unit();
}
