// ObjectLink: keeps itself in the target's reference list and sends the holder a type-0 event
// when a link that had a target becomes empty.
#include "ObjectLink.h"

#include "EventManager.h"
#include "Packet.h"
#include "PointerEvent.h"
#include "Qel.h"
#include "QelBase.h"

ObjectLink::~ObjectLink() {
    unlinkFromTarget();
    target = nullptr;
}

void ObjectLink::unlinkFromTarget() {
    if (owner) owner->remove(this);
}

void ObjectLink::set(QelBase* object) {
    QelBase* old = target;
    unlinkFromTarget();
    target = object;
    if (object) {
        object->referenceList.addTail(this);
        return;
    }
    if (!old) return;
    PointerEvent event;
    event.type = 0;
    event.link = this;
    if (theEngine && theEngine->eventManager) theEngine->eventManager->sendEvent(&event, holder);
}

void ObjectLink::netSerialize(Packet* packet) {
    QelBase* object = target;
    packet->doPointer2(&object);
    if (packet->isReading()) set(object);
}
