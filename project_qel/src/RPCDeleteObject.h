// RPCDeleteObject: the root's call that unregisters and deletes an object on every machine (the
// network deletion). Registered as "_4472ef3a", flags 3.
#pragma once

#include "RPC.h"

class RPCDeleteObject : public RPC {
    QEL_DECLARE_CLASS()
public:
    RPCDeleteObject() : RPC(ON_SERVER | ON_CLIENT) {}
    void netSerialize(Packet* packet) override;
    void addPropertiesTo(PropertyContainer* container) override;
    void execute() override;
    bool isAcceptable() const override;

    QelBase* object = nullptr;
};
