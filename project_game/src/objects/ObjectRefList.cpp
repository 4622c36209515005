// ObjectRefList: appending, rotating, dropping emptied entries and the wire form.
#include "ObjectRefList.h"

#include "Packet.h"

void ObjectRefList::append(GameObject* object) { addTail(new ObjectRefEntry(object)); }

// Entries marked for deletion are skipped, so once dropEmpty or other code has marked the head,
// the next unmarked entry counts as first.
ObjectRefEntry* ObjectRefList::first() const {
    for (BasicLink* l = firstChild; l; l = l->next)
        if (!l->bMarkedForDeletion) return static_cast<ObjectRefEntry*>(l);
    return nullptr;
}

GameObject* ObjectRefList::firstTarget() const {
    ObjectRefEntry* e = first();
    return e ? e->target.get() : nullptr;
}

// This works in two passes. The first marks every entry whose link has emptied and changes nothing
// in the list. The walk then destroys every marked entry, including any that were marked
// elsewhere.
void ObjectRefList::dropEmpty() {
    for (BasicLink* l = firstChild; l; l = l->next)
        if (!static_cast<ObjectRefEntry*>(l)->target) l->bMarkedForDeletion = 1;
    walk([](BasicLink* l) {
        if (l->bMarkedForDeletion) static_cast<QelBase*>(l)->destroy();
    });
}

void ObjectRefList::rotate() {
    BasicLink* head = firstChild;
    // A list with zero or one entry stays as it is. Otherwise the head is unlinked and appended,
    // so [A, B, C] becomes [B, C, A].
    if (!head || head == lastChild) return;
    remove(head);
    addTail(head);
}

void ObjectRefList::netSerialize(Packet* packet) {
    // The presence bit is true whenever any entry exists, even if every link is empty. In that
    // case the writer sends only the null end mark.
    bool any = firstChild != nullptr;
    packet->doBool(&any);
    if (packet->isWriting()) {
        if (!any) return;
        for (BasicLink* l = firstChild; l; l = l->next) {
            QelBase* o = static_cast<ObjectRefEntry*>(l)->target.get();
            // Entries with no object, or whose object has no positive id, are left out. The reader
            // therefore gets fewer entries than the writer holds.
            if (o && o->objectUID > 0) packet->doPointer2(&o);
        }
        QelBase* end = nullptr;
        packet->doPointer2(&end);
        return;
    }
    // The old entries are destroyed before reading, so the received references replace the list
    // rather than extending it.
    destroyAllChildren();
    if (!any) return;
    for (;;) {
        QelBase* o = nullptr;
        if (!packet->doPointer2(&o)) break;   // the end mark, or a broken packet
        GameObject* g = dynamic_cast<GameObject*>(o);
        if (!g) {
            packet->markBroken();   // a teammate is always a game object
            break;
        }
        append(g);
    }
}
