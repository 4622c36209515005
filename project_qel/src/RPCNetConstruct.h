// RPCNetConstruct: the remote call that runs the target's post-replication hook on every machine. Registered as "_67719ab0",
// flags 3: it runs on the server and on every client, and a client may not send it.
#pragma once

#include "RPC.h"

class RPCNetConstruct : public RPC {
    QEL_DECLARE_CLASS()
public:
    RPCNetConstruct() : RPC(ON_SERVER | ON_CLIENT) {}
    void execute() override;
};
