// RPCRemoveChild: the remote call that unlinks a child from the target on every machine. Registered as "_98af025c",
// flags 3: it runs on the server and on every client, and a client may not send it.
#pragma once

#include "RPC.h"

class RPCRemoveChild : public RPC {
    QEL_DECLARE_CLASS()
public:
    RPCRemoveChild() : RPC(ON_SERVER | ON_CLIENT) {}
    void netSerialize(Packet* packet) override;
    void addPropertiesTo(PropertyContainer* container) override;
    void execute() override;
    bool isAcceptable() const override;

    QelBase* child = nullptr;
};
