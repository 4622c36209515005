// ClientEffects: what every maker of a local effect asks: is the optional detail on, where do
// effects go (the controller's top and bottom effect layers), and the resources they draw with.
// Effects are made only inside client-only blocks; nothing here is replicated.
#pragma once

#include <cstdint>

#include "TextUtils.h"

class QelBase;
class Quad;
class Skin;
class Sound;
class Texture;

class ClientEffects {
public:
    // The graphics detail setting (1 when there is no application object).
    static int32_t detail();
    static bool detailOn() { return detail() > 0; }
    // The controller's last scene layer (hit flashes, rings, bursts), or null outside a game.
    static QelBase* topLayer();
    // The controller's first scene layer (smoke, sparks below everything).
    static QelBase* bottomLayer();
    // Appends the effect to the layer, or deletes it when there is no layer.
    static void add(QelBase* layer, QelBase* effect);
    // Complaining lookups: a missing resource is fatal.
    static Skin* skin(const UString& name);
    static Quad* quad(const UString& name);
    static Texture* texture(const UString& name);
    static Sound* sound(const UString& name);
    // The controller's Rev Arid ship switch (alternative looks of the ships and their shots).
    static bool revAridShip();
    // The horizontal span that the camera of the first context above the object sees at depth 0;
    // false when there is none.
    static bool viewSpan(QelBase* object, float& left, float& right);
    // A uniform draw of the engine's local generator, in [0, 1).
    static float random01();
};
