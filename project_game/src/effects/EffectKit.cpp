// EffectKit: tolerant look-ups and the bursts.
#include "EffectKit.h"

#include "ExplosionBurst.h"
#include "Global.h"
#include "Qel.h"
#include "QelMath.h"
#include "Quad.h"
#include "ResourceManager.h"
#include "SmokeBurst.h"
#include "Sound.h"
#include "SoundGroup.h"
#include "SparkBurst.h"
#include "Texture.h"

// Without an engine or its resource manager nothing is looked up and null comes back.
QelBase* EffectKit::find(const UString& name) {
    if (!theEngine || !theEngine->resourceManager) return nullptr;
    return theEngine->resourceManager->find(name, false);
}

// dynamic_cast gives null both for a missing name and for one registered as another kind.
Quad* EffectKit::skin(const UString& name) { return dynamic_cast<Quad*>(find(name)); }
Texture* EffectKit::texture(const UString& name) { return dynamic_cast<Texture*>(find(name)); }
Sound* EffectKit::sound(const UString& name) { return dynamic_cast<Sound*>(find(name)); }

// A missing group, or a name that is not a SoundGroup, gives null instead of a pick.
Sound* EffectKit::pick(const UString& groupName) {
    SoundGroup* group = dynamic_cast<SoundGroup*>(find(groupName));
    return group ? group->pick() : nullptr;
}

bool EffectKit::detail() { return !theApplication || theApplication->configuration.detail > 0; }

// The burst spreads over the full circle, from 0 to 2 pi. atHead puts it at the front of the
// layer's children instead of the end. Only the smoke texture is checked before building it.
void EffectKit::smoke(QelBase* layer, int32_t count, uint32_t colour, Vector at, float minDistance, float maxDistance,
                      double minRate, double maxRate, float minScale, float maxScale, bool atHead) {
    if (!layer || !texture(L"smoke")) return;
    SmokeBurst* burst = new SmokeBurst(count, colour, at.x, at.y, at.z, minDistance, maxDistance, 0.0f,
                                       static_cast<float>(M_2PI), minRate, maxRate, minScale, maxScale);
    if (atHead) layer->addHead(burst);
    else layer->addTail(burst);
}

void EffectKit::explosion(QelBase* layer, int32_t count, uint32_t colour, Vector at, float minDistance,
                          float maxDistance, double minRate, double maxRate, float minScale, float maxScale) {
    // Only the explosion texture is checked before the burst is built.
    if (!layer || !texture(L"explosion")) return;
    layer->addTail(new ExplosionBurst(count, colour, at.x, at.y, at.z, minDistance, maxDistance, 0.0f,
                                      static_cast<float>(M_2PI), minRate, maxRate, minScale, maxScale));
}

// Sparks need the detail setting as well as both the spark texture and the big flare, so a low
// detail setting silently drops them.
void EffectKit::sparks(QelBase* layer, int32_t count, Vector at, float minSpeed, float maxSpeed, double rate) {
    if (!layer || !detail() || !texture(L"sparkB") || !find(L"flareBig:0")) return;
    layer->addTail(new SparkBurst(count, 0, at.x, at.y, at.z, minSpeed, maxSpeed, 0.0f, static_cast<float>(M_2PI),
                                  rate, 0.0f));
}
