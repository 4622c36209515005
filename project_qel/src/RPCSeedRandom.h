// RPCSeedRandom: the root's call that restarts the shared generator from one seed on every
// machine. Registered as "_cfad751b", flags 3.
#pragma once

#include "RPC.h"

class RPCSeedRandom : public RPC {
    QEL_DECLARE_CLASS()
public:
    RPCSeedRandom() : RPC(ON_SERVER | ON_CLIENT) {}
    void netSerialize(Packet* packet) override;
    void addPropertiesTo(PropertyContainer* container) override;
    void execute() override;
    bool isAcceptable() const override;

    int32_t seed = 0;
};
