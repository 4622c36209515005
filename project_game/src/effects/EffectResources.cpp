// EffectResources: lookups that are fatal only where the game's data has been loaded.
#include "EffectResources.h"

#include "Qel.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "Sound.h"
#include "SoundGroup.h"
#include "SoundStream.h"
#include "Texture.h"

namespace {
// Returns null when there is no engine or no resource manager, and also when the entry found is
// not of type T. The manager's find is asked to complain only when it already holds resources.
// That makes a missing name fatal in a loaded game and silent in an empty engine.
template <class T>
T* lookup(const UString& name) {
    ResourceManager* resources = theEngine ? theEngine->resourceManager : nullptr;
    if (!resources) return nullptr;
    const bool complain = !resources->resources.empty();
    return dynamic_cast<T*>(resources->find(name, complain));
}
}  // namespace

Texture* EffectResources::texture(const UString& name) { return lookup<Texture>(name); }
Skin* EffectResources::skin(const UString& name) { return lookup<Skin>(name); }
Sound* EffectResources::sound(const UString& name) { return lookup<Sound>(name); }
SoundStream* EffectResources::stream(const UString& name) { return lookup<SoundStream>(name); }
SoundGroup* EffectResources::soundGroup(const UString& name) { return lookup<SoundGroup>(name); }

// Null for a null texture or an index outside 0..size-1. For example, with 4 skins both index 4
// and index -1 give null.
Skin* EffectResources::frame(Texture* texture, int32_t index) {
    if (!texture || index < 0 || index >= static_cast<int32_t>(texture->skins.size())) return nullptr;
    return texture->skins[static_cast<size_t>(index)];
}

// Gives 0 for a null texture, so a loop from 0 to frameCount never calls frame with one.
int32_t EffectResources::frameCount(const Texture* texture) {
    return texture ? static_cast<int32_t>(texture->skins.size()) : 0;
}
