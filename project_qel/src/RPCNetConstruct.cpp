// RPCNetConstruct: wire form and handler.
#include "RPCNetConstruct.h"

#include "Packet.h"
#include "PropertyContainer.h"
#include "QelBase.h"

QEL_IMPLEMENT_CLASS(RPCNetConstruct, L"_67719ab0", 0x67719ab0, RPC::staticClass(), (qelFactory<RPCNetConstruct, RPC>))

void RPCNetConstruct::execute() {
    target->netPostReplicate();
}
