// ResourceManager: two hash maps filled by the loader at start-up and read for the rest of the run.
#include "ResourceManager.h"

#include "ErrorManager.h"
#include "Logger.h"

QEL_IMPLEMENT_NAMED_CLASS(ResourceManager, 0xA220F4C3, nullptr, nullptr)

ResourceManager::ResourceManager() : resources(NameHash::kInitialBuckets), names(NameHash::kInitialBuckets) {
    resources.max_load_factor(1.0f);
    names.max_load_factor(1.0f);
    QEL_LOG(L"Starting...");
}

ResourceManager::~ResourceManager() {
    // The resources died with their holder before this; only the count is reported.
    QEL_LOG(L"Destroying %d resources.", resourceCount);
}

QelBase* ResourceManager::find(const UString& name, bool complain) {
    const auto found = resources.find(name);
    if (found != resources.end()) return found->second;
    if (complain) ErrorManager::error(L"Could not find resource '%s'.", name.c_str());
    return nullptr;
}

void ResourceManager::addResource(const UString& name, QelBase* resource) {
    const auto& map = resources;
    const UString& key = name;
    QEL_ASSERT(map.find(key)==map.end());
    resources.emplace(name, resource);
    names.emplace(resource, name);   // keeps the first name of a resource added twice
    ++resourceCount;
}

UString ResourceManager::getName(const QelBase* resource) const {
    if (resource == nullptr) return UString();
    const auto found = names.find(resource);
    return found != names.end() ? found->second : UString();
}
