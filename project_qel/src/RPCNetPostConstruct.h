// RPCNetPostConstruct: the remote call that runs the target's post-construction hook on every machine. Registered as "_9a4605a1",
// flags 3: it runs on the server and on every client, and a client may not send it.
#pragma once

#include "RPC.h"

class RPCNetPostConstruct : public RPC {
    QEL_DECLARE_CLASS()
public:
    RPCNetPostConstruct() : RPC(ON_SERVER | ON_CLIENT) {}
    void execute() override;
};
