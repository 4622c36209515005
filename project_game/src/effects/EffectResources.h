// EffectResources: the named art and sounds that pick-ups and effects use, looked up in the
// resource manager. Once the game's data is loaded a missing name is fatal (the data is broken);
// an engine without loaded data (tools, tests) gets null and draws or plays nothing.
#pragma once

#include "TextUtils.h"

class Skin;
class Sound;
class SoundGroup;
class SoundStream;
class Texture;

class EffectResources {
public:
    static Texture* texture(const UString& name);
    // "name:index"
    static Skin* skin(const UString& name);
    static Sound* sound(const UString& name);
    static SoundStream* stream(const UString& name);
    static SoundGroup* soundGroup(const UString& name);
    // The skin of a texture by index, or null when the texture or the index is missing.
    static Skin* frame(Texture* texture, int32_t index);
    static int32_t frameCount(const Texture* texture);
};
