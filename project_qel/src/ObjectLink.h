// ObjectLink: a pointer to an object that the object knows about. The link sits in its target's
// reference list, so the target clears it when it dies and the link never dangles. Setting and
// clearing allocate nothing; the holder (the object containing the link) hears when it empties.
#pragma once

#include "BasicLink.h"

class Packet;
class QelBase;

class ObjectLink : public BasicLink {
public:
    explicit ObjectLink(QelBase* holder_) : holder(holder_) {}
    // Leaves the target's list without telling the holder: the holder is the one going away.
    ~ObjectLink() override;

    // Points the link at the object, or clears it with null. The only way to change target.
    void set(QelBase* object);
    // The target as an object reference of the network layer; reading sets the link as set() does.
    void netSerialize(Packet* packet);

    QelBase* target = nullptr;
    QelBase* const holder;

private:
    void unlinkFromTarget();
};
