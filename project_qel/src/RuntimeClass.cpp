// Registry entries: construction registers the entry with the one registry.
#include "RuntimeClass.h"

#include "RuntimeClassManager.h"

// A parent equal to this entry is stored as null, so the parent chain ends here instead of
// looping; registration happens during construction, so each static entry is listed as soon as it
// exists.
RuntimeClass::RuntimeClass(uint32_t classId_, const UString& name_, RuntimeClass* parent_, Factory factory_)
    : name(name_), classId(classId_), factory(factory_), parent(parent_ == this ? nullptr : parent_) {
    RuntimeClassManager::getInstance()->addClass(this);
}

RuntimeClass::~RuntimeClass() = default;

// Starts at this entry itself, so every class is a kind of itself, then follows parents up to the
// root.
bool RuntimeClass::isKindOf(const RuntimeClass* other) const {
    for (const RuntimeClass* c = this; c; c = c->parent)
        if (c == other) return true;
    return false;
}

// Null for classes registered without a factory.
void* RuntimeClass::createObject() const { return factory ? factory() : nullptr; }
