// QelBasePointer: registered with a factory that makes one pointing at nothing.
#include "QelBasePointer.h"

#include "Packet.h"

QEL_IMPLEMENT_NAMED_CLASS(QelBasePointer, 0x430dccde, QelBase::staticClass(), (qelFactory<QelBasePointer, BasicLink>))

QelBasePointer::~QelBasePointer() = default;

void QelBasePointer::netSerializeChildren(Packet* packet) {
    QelBase::netSerializeChildren(packet);
    packet->doPointer2(&pObject);
}

void QelBasePointer::addPropertiesTo(PropertyContainer* container) {
    QelBase::addPropertiesTo(container);
}
