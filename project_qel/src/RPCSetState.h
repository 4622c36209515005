// RPCSetState: the remote call that changes the target's state on every machine, now or after a delay. Registered as "_7b13321b",
// flags 3: it runs on the server and on every client, and a client may not send it.
#pragma once

#include "RPC.h"

class RPCSetState : public RPC {
    QEL_DECLARE_CLASS()
public:
    RPCSetState() : RPC(ON_SERVER | ON_CLIENT) {}
    void netSerialize(Packet* packet) override;
    void addPropertiesTo(PropertyContainer* container) override;
    void execute() override;

    int32_t state = 0;
    double delay = 0.0;
};
