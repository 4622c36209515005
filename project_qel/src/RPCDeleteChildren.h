// RPCDeleteChildren: the remote call that deletes the target's children on every machine. Registered as "_ae3f6255",
// flags 3: it runs on the server and on every client, and a client may not send it.
#pragma once

#include "RPC.h"

class RPCDeleteChildren : public RPC {
    QEL_DECLARE_CLASS()
public:
    RPCDeleteChildren() : RPC(ON_SERVER | ON_CLIENT) {}
    void execute() override;
};
