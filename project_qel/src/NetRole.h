// NetRole: the current network role (server or client). Only the parts the object model reads are
// here; the network layer builds on them.
#pragma once

#include <cstdint>

class QelBase;

class NetRole {
public:
    virtual ~NetRole() = default;
    // Deletes a registered object on every machine (through the role's root object).
    virtual void sendDeleteObject(QelBase* object) = 0;

    uint8_t bExecutesOnServer = 0;
    uint8_t bExecutesOnClient = 0;
    uint8_t bAllowNewObjectRegistations = 0;
};
