// QelNetwork: the engine's network service.
#include "QelNetwork.h"

#include "Qel.h"

NetRole* currentNetRole() {
    return theEngine && theEngine->network ? theEngine->network->role : nullptr;
}
