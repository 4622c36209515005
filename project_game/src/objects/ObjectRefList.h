// ObjectRefList: an ordered list of links to game objects (a team of enemies), owned by the object
// that replicates it as part of its own state. Its entries are its children; they are local
// objects, and an entry whose object is deleted stays, empty, until the owner drops it.
#pragma once

#include <cstdint>

#include "ObjectRefEntry.h"

class Packet;

class ObjectRefList : public QelBase {
public:
    void append(GameObject* object);
    // The first entry that is not marked for deletion, or null.
    ObjectRefEntry* first() const;
    // The first entry's object: null when the list is empty or that object is gone.
    GameObject* firstTarget() const;
    // Entries, those marked for deletion included.
    int32_t count() const { return static_cast<int32_t>(getCount()); }
    // Marks every entry whose object is gone and destroys the marked ones.
    void dropEmpty();
    // The first entry goes to the end.
    void rotate();
    // A presence bit, then the objects in order (those without an object id left out) ended by a
    // null reference. Reading replaces the list, so a state read twice never doubles it.
    void netSerialize(Packet* packet) override;
};
