// RPCDeleteChildren: wire form and handler.
#include "RPCDeleteChildren.h"

#include "Packet.h"
#include "PropertyContainer.h"
#include "QelBase.h"

QEL_IMPLEMENT_CLASS(RPCDeleteChildren, L"_ae3f6255", 0xae3f6255, RPC::staticClass(), (qelFactory<RPCDeleteChildren, RPC>))

void RPCDeleteChildren::execute() {
    target->deleteChildren();
}
