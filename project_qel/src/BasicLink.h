// BasicLink: the one list structure of the object model. Every node is both an entry in one list
// and the head of its own list of children; deleting a node deletes its children, last first.
#pragma once

#include <cstdint>

#include "RuntimeClass.h"

class BasicLink {
    QEL_DECLARE_ROOT_CLASS()
public:
    BasicLink() = default;
    virtual ~BasicLink();
    virtual void destroy();
    BasicLink(const BasicLink&) = delete;
    BasicLink& operator=(const BasicLink&) = delete;

    void addTail(BasicLink* node);
    void addHead(BasicLink* node);
    void insertAfter(BasicLink* node, BasicLink* after);
    void insertBefore(BasicLink* node, BasicLink* before);
    // Unlinks the child and returns its previous sibling, so a backwards walk can go on.
    BasicLink* remove(BasicLink* node);

    uint32_t getCount() const;
    BasicLink* getAt(int32_t n) const;
    // One child chosen with the engine's random generator; a list of one leaves the seed alone.
    BasicLink* getRandom() const;

    // Visits every child from the first to the last. The visit may destroy or move any child,
    // the next one included, and may walk this list again: removal moves every open walk's
    // cursor that points at the removed child on to its successor.
    template <class Visit>
    void walk(Visit visit) {
        WalkCursor cursor{nullptr, walkCursor};
        walkCursor = &cursor;
        for (BasicLink* link = firstChild; link; link = cursor.next) {
            cursor.next = link->next;
            visit(link);
        }
        walkCursor = cursor.outer;
    }

    // Neither mark set: the walks of the object model visit the child.
    bool isActive() const { return !bMarkedForDeletion && !bInactive; }

    BasicLink* prev = nullptr;
    BasicLink* next = nullptr;
    BasicLink* firstChild = nullptr;
    BasicLink* lastChild = nullptr;
    BasicLink* owner = nullptr;
    uint8_t bMarkedForDeletion = 0;
    uint8_t bInactive = 0;
    // The open walks over this list, innermost first; each lives on its walk's stack.
    struct WalkCursor {
        BasicLink* next;
        WalkCursor* outer;
    };
    WalkCursor* walkCursor = nullptr;
};
