// ResourceManager: the directory of named resources (textures and their skins, sounds, music,
// fonts, sound groups) and the reverse map from resource to name. Owns none of them.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "NameHash.h"
#include "RuntimeClass.h"
#include "TextUtils.h"

class QelBase;

class ResourceManager {
    QEL_DECLARE_ROOT_CLASS()
public:
    ResourceManager();
    virtual ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // The resource registered under exactly this name; when there is none, fatal with complain
    // set, null without.
    QelBase* find(const UString& name, bool complain);
    // A name may be registered once; the resource keeps the first name it was added under.
    void addResource(const UString& name, QelBase* resource);
    // The first name of the resource; empty for null and for objects never added.
    UString getName(const QelBase* resource) const;

    std::unordered_map<UString, QelBase*, NameHash> resources;
    std::unordered_map<const QelBase*, UString> names;
    int32_t resourceCount = 0;
};
