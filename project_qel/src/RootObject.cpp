// RootObject: hooks and the two engine calls.
#include "RootObject.h"

#include "NetRole.h"
#include "PropertyContainer.h"
#include "PropertyInt.h"
#include "QelNetwork.h"
#include "RPCDeleteObject.h"
#include "RPCSeedRandom.h"

QEL_IMPLEMENT_CLASS(RootObject, L"_04790976", 0x04790976, QelBase::staticClass(), (qelFactory<RootObject, BasicLink>))

RootObject::RootObject() = default;
RootObject::~RootObject() = default;

void RootObject::addPropertiesTo(PropertyContainer* container) {
    QelBase::addPropertiesTo(container);
    if (NetRole* role = THEROLE) container->addTail(new PropertyInt(L"THEROLE->nextObjectUID", 64, &role->nextObjectUID));
}

void RootObject::start() {}
void RootObject::server_playerConnected(Node*) {}
void RootObject::server_playerDisconnected(Node*) {}

void RootObject::sendSeedRandom(int32_t seed) {
    RPCSeedRandom call;
    call.target = this;
    call.seed = seed;
    call.send();
}

void RootObject::sendDeleteObject(QelBase* object) {
    RPCDeleteObject call;
    call.target = this;
    call.object = object;
    call.send();
}

void RootObject::local_seedRandom(int32_t seed) {
    if (NetRole* role = THEROLE) role->netRandom.seed(static_cast<uint32_t>(seed));
}

void RootObject::local_deleteObject(QelBase* object) {
    if (!object) return;
    NetRole* role = THEROLE;
    // A client runs the server's messages at points of its own walk, and one that came in a batch
    // of several server frames may delete an object whose step is under way here: the walk that
    // steps it deletes it once the step is done.
    if (object->tickDepth > 0 && role && !role->isServer() && object->isValidUID()) {
        role->deleteAfterItsStep(object);
        return;
    }
    if (role && object->isValidUID()) role->unregisterObject(object);
    delete object;
}
