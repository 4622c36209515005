// RPCDeleteObject: wire form, handler and the check of a received deletion.
#include "RPCDeleteObject.h"

#include "Packet.h"
#include "PropertyContainer.h"
#include "PropertyPointer.h"
#include "RootObject.h"

QEL_IMPLEMENT_CLASS(RPCDeleteObject, L"_4472ef3a", 0x4472ef3a, RPC::staticClass(), (qelFactory<RPCDeleteObject, RPC>))

void RPCDeleteObject::netSerialize(Packet* packet) {
    RPC::netSerialize(packet);
    packet->doPointer2(&object);
}

void RPCDeleteObject::addPropertiesTo(PropertyContainer* container) {
    container->addTail(new PropertyPointer(L"", 0, &object, QelBase::staticClass()));
}

void RPCDeleteObject::execute() { static_cast<RootObject*>(target)->local_deleteObject(object); }

// The root (the target itself, or one of its parents) is never deleted by a peer: the role and
// the call in progress still use it.
bool RPCDeleteObject::isAcceptable() const {
    if (!dynamic_cast<RootObject*>(target)) return false;
    return !object || !(object == target || object->isAncestorOf(target));
}
