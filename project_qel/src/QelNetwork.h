// QelNetwork: the network service; holds the current network role, THEROLE.
#pragma once

#include "RuntimeClass.h"

class NetRole;

class QelNetwork {
public:
    NetRole* role = nullptr;
};

// The current network role, or null while no role runs.
NetRole* currentNetRole();
#define THEROLE (currentNetRole())
