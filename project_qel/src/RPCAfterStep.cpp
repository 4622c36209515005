// RPCAfterStep: one varint, the stepped object's id.
#include "RPCAfterStep.h"

#include "NetRole.h"
#include "Packet.h"
#include "QelNetwork.h"

QEL_IMPLEMENT_CLASS(RPCAfterStep, L"RPCAfterStep", 0x5e7a1c03, RPC::staticClass(), (qelFactory<RPCAfterStep, RPC>))

void RPCAfterStep::netSerialize(Packet* packet) { packet->doVarint(&steppedId); }

void RPCAfterStep::execute() {
    if (NetRole* role = THEROLE) role->holdUntilStepOf(steppedId);
}

bool RPCAfterStep::isAcceptable() const { return steppedId > 0; }
