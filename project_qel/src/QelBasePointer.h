// QelBasePointer: a small object whose only content is a plain pointer to another object, for
// lists in which a child must stand for some other object. The pointer is not cleared when its
// object dies: whoever destroys that object resets or destroys this one first.
#pragma once

#include "QelBase.h"

class QelBasePointer : public QelBase {
    QEL_DECLARE_CLASS()
public:
    explicit QelBasePointer(QelBase* object = nullptr) : pObject(object) {}
    ~QelBasePointer() override;

    void netSerializeChildren(Packet* packet) override;
    void addPropertiesTo(PropertyContainer* container) override;

    QelBase* pObject;
};
