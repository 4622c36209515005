// RPCSetState: wire form and handler.
#include "RPCSetState.h"

#include "Packet.h"
#include "PropertyContainer.h"
#include "PropertyDouble.h"
#include "PropertyInt.h"
#include "QelBase.h"

QEL_IMPLEMENT_CLASS(RPCSetState, L"_7b13321b", 0x7b13321b, RPC::staticClass(), (qelFactory<RPCSetState, RPC>))

void RPCSetState::netSerialize(Packet* packet) {
    RPC::netSerialize(packet);
    packet->doInt(&state);
    packet->doDouble16(&delay);
}

void RPCSetState::addPropertiesTo(PropertyContainer* container) {
    container->addTail(new PropertyInt(L"", 0, &state));
    container->addTail(new PropertyDouble(L"", 4, &delay));
}

void RPCSetState::execute() {
    target->setState(state, delay);
}
