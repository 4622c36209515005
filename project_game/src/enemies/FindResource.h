// The registered resource of a name as the kind the caller needs. A missing name is fatal in the
// resource manager; a name that holds another kind of resource is fatal here, so a wrong art
// table stops the game at the first use instead of drawing through a bad pointer.
#pragma once

#include "ErrorManager.h"
#include "Qel.h"
#include "ResourceManager.h"

template <class T>
T* findResource(const UString& name) {
    QelBase* found = theEngine->resourceManager->find(name, true);
    T* typed = dynamic_cast<T*>(found);
    if (!typed) QEL_ERROR(formatString(L"Resource '%s' is of the wrong kind.", name.c_str()));
    return typed;
}
