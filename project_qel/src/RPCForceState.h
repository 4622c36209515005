// RPCForceState: the remote call that sets the target's state directly on every machine, without the hook. Registered as "_21ae2a05",
// flags 3: it runs on the server and on every client, and a client may not send it.
#pragma once

#include "RPC.h"

class RPCForceState : public RPC {
    QEL_DECLARE_CLASS()
public:
    RPCForceState() : RPC(ON_SERVER | ON_CLIENT) {}
    void netSerialize(Packet* packet) override;
    void addPropertiesTo(PropertyContainer* container) override;
    void execute() override;

    int32_t state = 0;
};
