// RPCRemoveChild: wire form and handler.
#include "RPCRemoveChild.h"

#include "Packet.h"
#include "PropertyContainer.h"
#include "PropertyPointer.h"
#include "QelBase.h"

QEL_IMPLEMENT_CLASS(RPCRemoveChild, L"_98af025c", 0x98af025c, RPC::staticClass(), (qelFactory<RPCRemoveChild, RPC>))

void RPCRemoveChild::netSerialize(Packet* packet) {
    RPC::netSerialize(packet);
    packet->doPointer2(&child);
}

void RPCRemoveChild::addPropertiesTo(PropertyContainer* container) {
    container->addTail(new PropertyPointer(L"", 0, &child, QelBase::staticClass()));
}

void RPCRemoveChild::execute() {
    if (isAcceptable()) target->removeChild(child);
}

bool RPCRemoveChild::isAcceptable() const {
    // Unlinking an object from a list it is not in would break both lists.
    return target && child && child->owner == target;
}
