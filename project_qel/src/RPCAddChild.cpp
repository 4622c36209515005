// RPCAddChild: wire form and handler.
#include "RPCAddChild.h"

#include "NetRole.h"
#include "Packet.h"
#include "PropertyContainer.h"
#include "PropertyPointer.h"
#include "QelBase.h"
#include "QelNetwork.h"

QEL_IMPLEMENT_CLASS(RPCAddChild, L"_02468b57", 0x02468b57, RPC::staticClass(), (qelFactory<RPCAddChild, RPC>))

void RPCAddChild::netSerialize(Packet* packet) {
    RPC::netSerialize(packet);
    packet->doPointer2(&child);
}

void RPCAddChild::addPropertiesTo(PropertyContainer* container) {
    container->addTail(new PropertyPointer(L"", 0, &child, QelBase::staticClass()));
}

void RPCAddChild::execute() {
    // A list node is in one list at a time: appending an object that has a parent moves it.
    if (!child) return;
    if (child->owner) child->owner->remove(child);
    target->addChild(child);
}

bool RPCAddChild::isAcceptable() const {
    // Never a loop in the tree: not the target itself, none of its parents, not the root.
    if (!target || !child || child == target || child->isAncestorOf(target)) return false;
    NetRole* role = THEROLE;
    return !(role && child == role->root);
}
