// The two checks that come before every registration of an object made by game code: a role
// exists and it takes new objects. Either failing is fatal, naming the creating function and file.
#pragma once

#include "ErrorManager.h"
#include "NetRole.h"
#include "QelNetwork.h"

inline void requireNewRegistration(const char* function, const char* file, int line) {
    NetRole* role = THEROLE;
    if (!(role != nullptr)) ErrorManager::assertFailed(L"THEROLE!=NULL", function, file, line);
    if (!role->bAllowNewObjectRegistations)
        ErrorManager::assertFailed(L"THEROLE->bAllowNewObjectRegistations", function, file, line);
}

// Checks, registers and returns the object.
template <class T>
T* registerNew(T* object, const char* function, const char* file, int line) {
    requireNewRegistration(function, file, line);
    THEROLE->registerObject(object);
    return object;
}
