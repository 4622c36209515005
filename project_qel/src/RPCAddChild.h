// RPCAddChild: the remote call that appends a child to the target on every machine. Registered as "_02468b57",
// flags 3: it runs on the server and on every client, and a client may not send it.
#pragma once

#include "RPC.h"

class RPCAddChild : public RPC {
    QEL_DECLARE_CLASS()
public:
    RPCAddChild() : RPC(ON_SERVER | ON_CLIENT) {}
    void netSerialize(Packet* packet) override;
    void addPropertiesTo(PropertyContainer* container) override;
    void execute() override;
    bool isAcceptable() const override;

    QelBase* child = nullptr;
};
