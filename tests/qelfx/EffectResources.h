// The textures and skins the effects look up by name, made blank at fixed sizes and registered
// with the bare engine's resource manager for one test; also a copy of the engine's generator so
// that tests can foresee the rolls.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Qel.h"
#include "Quad.h"
#include "ResourceManager.h"
#include "TextUtils.h"
#include "Texture.h"

namespace fxtest {

// The engine's generator, stepped alongside it.
class RollMirror {
public:
    explicit RollMirror(uint32_t seed) : state(seed) {}
    float roll() {
        state = state * 214013u + 2531011u;
        return static_cast<float>(state >> 16) / 65536.0f;
    }

private:
    uint32_t state;
};

class EffectResources {
public:
    EffectResources() {
        add(L"flareSmall", 64, 16, 4);
        add(L"flareBig", 64, 64, 1);
        add(L"glint", 16, 16, 1);
        add(L"spark", 32, 8, 2);
        add(L"explosion", 128, 32, 4);
        add(L"smoke", 64, 32, 2);
    }
    ~EffectResources() {
        // The registry does not own them; the engine outlives this object in every test.
        ResourceManager* r = theEngine->resourceManager;
        for (const UString& name : registered) {
            const auto found = r->resources.find(name);
            if (found == r->resources.end()) continue;
            r->names.erase(found->second);
            r->resources.erase(found);
        }
        textures.clear();
    }
    EffectResources(const EffectResources&) = delete;
    EffectResources& operator=(const EffectResources&) = delete;

    Texture* texture(size_t i) const { return textures[i].get(); }

    // A texture of `frames` skins side by side, each frameWidth x h, registered as name and name:i.
    Texture* add(const UString& name, int32_t w, int32_t h, int32_t frames) {
        textures.push_back(std::make_unique<Texture>(w * frames, h, 0));
        Texture* t = textures.back().get();
        for (Skin* s : t->skins) delete s;
        t->skins.clear();
        for (int32_t i = 0; i < frames; ++i) {
            Quad* q = new Quad();
            q->pTexture = t;
            q->frameRect = IntRect(i * w, 0, h, (i + 1) * w);
            t->pixelToUV(q->frameRect, q->uvTopLeft, q->uvBottomRight);
            q->updateGeometry();
            t->skins.push_back(q);
        }
        registerAs(name, t);
        for (int32_t i = 0; i < frames; ++i) registerAs(formatString(L"%s:%d", name.c_str(), i), t->skins[static_cast<size_t>(i)]);
        return t;
    }

private:
    void registerAs(const UString& name, QelBase* resource) {
        theEngine->resourceManager->addResource(name, resource);
        registered.push_back(name);
    }

    std::vector<std::unique_ptr<Texture>> textures;
    std::vector<UString> registered;
};

}  // namespace fxtest
