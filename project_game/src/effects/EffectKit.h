// EffectKit: looks up the art and sounds that the client-side effects of enemies use, and makes
// the common bursts. A name that is not registered gives nothing rather than a fatal error, so a
// game without its art (the headless tests) runs the same code with no effect.
#pragma once

#include <cstdint>

#include "TextUtils.h"
#include "Vector.h"

class QelBase;
class Quad;
class Sound;
class SoundGroup;
class Texture;

class EffectKit {
public:
    static QelBase* find(const UString& name);
    static Quad* skin(const UString& name);
    static Texture* texture(const UString& name);
    static Sound* sound(const UString& name);
    // A sound picked from the group, or null.
    static Sound* pick(const UString& groupName);
    // Whether the graphics detail setting is above 0 (true without an application).
    static bool detail();
    // Appends the burst to the layer; nothing without its art or the layer.
    static void smoke(QelBase* layer, int32_t count, uint32_t colour, Vector at, float minDistance,
                      float maxDistance, double minRate, double maxRate, float minScale, float maxScale,
                      bool atHead = false);
    static void explosion(QelBase* layer, int32_t count, uint32_t colour, Vector at, float minDistance,
                          float maxDistance, double minRate, double maxRate, float minScale, float maxScale);
    static void sparks(QelBase* layer, int32_t count, Vector at, float minSpeed, float maxSpeed, double rate);
};
