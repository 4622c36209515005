// RPCForceState: wire form and handler.
#include "RPCForceState.h"

#include "Packet.h"
#include "PropertyContainer.h"
#include "PropertyInt.h"
#include "QelBase.h"

QEL_IMPLEMENT_CLASS(RPCForceState, L"_21ae2a05", 0x21ae2a05, RPC::staticClass(), (qelFactory<RPCForceState, RPC>))

void RPCForceState::netSerialize(Packet* packet) {
    RPC::netSerialize(packet);
    packet->doInt(&state);
}

void RPCForceState::addPropertiesTo(PropertyContainer* container) {
    container->addTail(new PropertyInt(L"", 0, &state));
}

void RPCForceState::execute() {
    target->state = state;
    target->timeInState = 0.0;
}
