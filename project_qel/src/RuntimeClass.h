// RuntimeClass: one registry entry per class (name, class id, parent, factory), the engine's own
// run-time type information. Entries are static objects that register themselves at start-up.
#pragma once

#include <cstdint>

#include "TextUtils.h"

class RuntimeClass {
public:
    // Returns a new object of the class as a pointer to its root class (BasicLink for objects,
    // RPC for remote calls), or null for classes that are never created by class alone.
    using Factory = void* (*)();

    // A parent equal to this entry, or null, makes a root class.
    RuntimeClass(uint32_t classId, const UString& name, RuntimeClass* parent, Factory factory);
    virtual ~RuntimeClass();
    RuntimeClass(const RuntimeClass&) = delete;
    RuntimeClass& operator=(const RuntimeClass&) = delete;

    bool isKindOf(const RuntimeClass* other) const;
    void* createObject() const;

    UString name;
    uint32_t classId;
    int32_t index = -1;
    Factory factory;
    RuntimeClass* nextClass = nullptr;
    RuntimeClass* parent;
};

// The class id of a name: h = h * 33 + c from 0, modulo 2^32. The ids are written out as constants
// beside each registration; this is only used to check them at compile time.
constexpr uint32_t classIdOf(const wchar_t* name) {
    uint32_t h = 0;
    for (; *name; ++name) h = h * 33u + static_cast<uint32_t>(*name);
    return h;
}

// Declares the registry accessors in a class. ROOT for the first class of a hierarchy (the
// virtual getClass starts there), plain for classes that override it.
#define QEL_DECLARE_ROOT_CLASS()               \
public:                                        \
    static RuntimeClass* staticClass();        \
    virtual RuntimeClass* getClass() const;    \
                                               \
private:

#define QEL_DECLARE_CLASS()                            \
public:                                                \
    static RuntimeClass* staticClass();                \
    RuntimeClass* getClass() const override;           \
                                                       \
private:

// Defines the entry of a class. The entry is a function-local static so that a parent's entry
// always exists before its children's, whatever the order of the static initialisers.
#define QEL_IMPLEMENT_CLASS(Class, Name, Id, ParentEntry, FactoryFn)                        \
    RuntimeClass* Class::staticClass() {                                                    \
        static RuntimeClass entry(Id, Name, ParentEntry, FactoryFn);                        \
        return &entry;                                                                      \
    }                                                                                       \
    RuntimeClass* Class::getClass() const { return Class::staticClass(); }                  \
    static RuntimeClass* const qelRegistered_##Class = Class::staticClass();

// For classes registered under their plain name: checks the id written beside it.
#define QEL_IMPLEMENT_NAMED_CLASS(Class, Id, ParentEntry, FactoryFn)                        \
    static_assert(classIdOf(L## #Class) == (Id), "class id does not match the name");      \
    QEL_IMPLEMENT_CLASS(Class, L## #Class, Id, ParentEntry, FactoryFn)

// A factory for classes that may be created by class alone. Root is the hierarchy's root class.
template <class T, class Root>
void* qelFactory() {
    return static_cast<Root*>(new T());
}
