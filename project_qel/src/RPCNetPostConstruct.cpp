// RPCNetPostConstruct: wire form and handler.
#include "RPCNetPostConstruct.h"

#include "Packet.h"
#include "PropertyContainer.h"
#include "QelBase.h"

QEL_IMPLEMENT_CLASS(RPCNetPostConstruct, L"_9a4605a1", 0x9a4605a1, RPC::staticClass(), (qelFactory<RPCNetPostConstruct, RPC>))

void RPCNetPostConstruct::execute() {
    target->netPostConstruct();
}
