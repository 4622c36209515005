// WaveSpawn: the spawn sequence every wave uses for the objects it creates on every peer: the new
// object is registered with the role (after the two registration checks, fatal when they fail),
// its construct call runs, then the network construct and post-construct calls. Every peer runs
// the same sequence in the same order, so the objects get the same ids everywhere.
#pragma once

#include "ErrorManager.h"
#include "NetRole.h"
#include "QelBase.h"
#include "QelNetwork.h"

class WaveSpawn {
public:
    // The two registration checks, reported under the function's name.
    static void requireRegistrations(const char* function) {
        NetRole* role = THEROLE;
        if (!(role != nullptr)) ErrorManager::assertFailed(L"THEROLE!=NULL", function, __FILE__, __LINE__);
        if (!role->bAllowNewObjectRegistations)
            ErrorManager::assertFailed(L"THEROLE->bAllowNewObjectRegistations", function, __FILE__, __LINE__);
    }

    // new T, registration, construct(object), net construct, net post-construct.
    template <class T, class Construct>
    static T* spawn(const char* function, Construct construct) {
        T* object = new T();
        requireRegistrations(function);
        THEROLE->registerObject(object);
        construct(object);
        QelBase::rpcNetConstruct(object);
        QelBase::rpcNetPostConstruct(object);
        return object;
    }

    // An object without a construct call of its own (a shared path).
    template <class T>
    static T* spawnPlain(const char* function) {
        return spawn<T>(function, [](T*) {});
    }
};
