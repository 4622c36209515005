// BasicLink: intrusive doubly linked children with an owner pointer; no allocation for links.
#include "BasicLink.h"

#include "Qel.h"

QEL_IMPLEMENT_NAMED_CLASS(BasicLink, 0x1d88b430, nullptr, (qelFactory<BasicLink, BasicLink>))

BasicLink::~BasicLink() {
    // The node is unlinked from its owner first, so the owner's list never keeps a pointer to a
    // deleted node.
    if (owner) owner->remove(this);
    while (lastChild) {
        BasicLink* child = lastChild;
        // Each child is unlinked before it is deleted, so its destructor finds its owner null and
        // does not call remove on this node again.
        remove(child);
        delete child;
    }
}

void BasicLink::destroy() { delete this; }

void BasicLink::addTail(BasicLink* node) {
    if (lastChild) {
        // The node's old list is not touched here, so the node must already be unlinked from any
        // other owner.
        node->next = nullptr;
        lastChild->next = node;
        node->prev = lastChild;
        lastChild = node;
    } else {
        node->prev = node->next = nullptr;
        firstChild = lastChild = node;
    }
    node->owner = this;
}

void BasicLink::addHead(BasicLink* node) {
    if (firstChild) {
        node->prev = nullptr;
        node->next = firstChild;
        firstChild->prev = node;
        firstChild = node;
    } else {
        node->prev = node->next = nullptr;
        firstChild = lastChild = node;
    }
    node->owner = this;
}

void BasicLink::insertAfter(BasicLink* node, BasicLink* after) {
    // A null anchor, or the last child, appends the node with addTail, which keeps lastChild
    // correct.
    if (!after || after == lastChild) {
        addTail(node);
        return;
    }
    node->prev = after;
    node->next = after->next;
    // after->next is not null here, because after is not the last child.
    after->next->prev = node;
    after->next = node;
    node->owner = this;
}

void BasicLink::insertBefore(BasicLink* node, BasicLink* before) {
    if (!before || before == firstChild) {
        addHead(node);
        return;
    }
    node->next = before;
    node->prev = before->prev;
    before->prev->next = node;
    before->prev = node;
    node->owner = this;
}

BasicLink* BasicLink::remove(BasicLink* node) {
    // Every open walk whose next child is this node moves on to its successor before the links
    // change, so the walk never visits an unlinked node.
    for (WalkCursor* cursor = walkCursor; cursor; cursor = cursor->outer)
        if (cursor->next == node) cursor->next = node->next;
    // With a single child, both ends are cleared together.
    if (firstChild == lastChild) {
        firstChild = lastChild = nullptr;
    } else {
        if (node == firstChild) firstChild = node->next;
        if (node == lastChild) lastChild = node->prev;
    }
    if (node->prev) node->prev->next = node->next;
    if (node->next) node->next->prev = node->prev;
    node->owner = nullptr;
    // Returns null when the node was the first child.
    return node->prev;
}

uint32_t BasicLink::getCount() const {
    uint32_t n = 0;
    for (BasicLink* c = firstChild; c; c = c->next) ++n;
    return n;
}

BasicLink* BasicLink::getAt(int32_t n) const {
    BasicLink* c = firstChild;
    for (int32_t i = 0; c && i < n; ++i) c = c->next;
    return c;
}

BasicLink* BasicLink::getRandom() const {
    const uint32_t count = getCount();
    if (count == 0) return nullptr;
    // One child is returned without drawing a random number, so the seed stays as it was.
    if (count == 1) return firstChild;
    const uint32_t index = nextRandom() % count;
    return getAt(static_cast<int32_t>(index));
}
