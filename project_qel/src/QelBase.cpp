// QelBase: tree walks for tick, render and picking, the event stages, and deletion that respects
// the network role.
#include "QelBase.h"

#include "Context.h"
#include "ErrorManager.h"
#include "EventManager.h"
#include "NetRole.h"
#include "PropertyContainer.h"
#include "PropertyInt.h"
#include "Qel.h"
#include "QelNetwork.h"

QEL_IMPLEMENT_NAMED_CLASS(QelBase, 0x4e8e73dd, BasicLink::staticClass(), (qelFactory<QelBase, BasicLink>))

QelBase::QelBase() : objectListLink(this) {
    QEL_ASSERT(theEngine != nullptr);
    theEngine->objectList.addTail(&objectListLink);
}

QelBase::~QelBase() {
    if (objectUID > 0 && THEROLE)
        QEL_ERROR(formatString(L"Deletion of registered object %d is not allowed (use NETDELETE instead).", objectUID));
    while (lastChild) static_cast<QelBase*>(lastChild)->destroy();
    if (objectListLink.owner) objectListLink.owner->remove(&objectListLink);
}

void QelBase::destroy() {
    if (objectUID > 0 && THEROLE) {
        THEROLE->sendDeleteObject(this);
        return;
    }
    delete this;
}

QelBase* QelBase::getParent() const { return dynamic_cast<QelBase*>(owner); }

template <class Visit>
void QelBase::walkChildren(Visit visit) {
    // Read next first: the visit may destroy the child, or the child may remove itself.
    for (BasicLink* link = firstChild; link;) {
        BasicLink* following = link->next;
        QelBase* child = static_cast<QelBase*>(link);
        if (child->bMarkedForDeletion) {
            child->destroy();
        } else if (!child->bInactive) {
            visit(child);
            if (child->bMarkedForDeletion) child->destroy();
        }
        link = following;
    }
}

void QelBase::tick(double total, double dt) {
    StateBase::tick(total, dt);
    walkChildren([&](QelBase* child) { child->tick(total, dt); });
}

void QelBase::render() {
    walkChildren([](QelBase* child) { child->render(); });
}

QelBase* QelBase::pick(int32_t& skip) {
    if (bDisabled) return nullptr;
    for (BasicLink* link = lastChild; link; link = link->prev) {
        if (!link->isActive()) continue;
        QelBase* r = static_cast<QelBase*>(link)->pick(skip);
        if (r) {
            const int32_t c = skip--;
            if (c <= 0) return r;
        }
    }
    if (isHit()) {
        const int32_t c = skip--;
        if (c <= 0) return this;
    }
    return nullptr;
}

bool QelBase::isHit() { return false; }

bool QelBase::previewEvent(PointerEvent* event) {
    if (bDisabled) return true;
    QelBase* parent = getParent();
    if (parent && parent->previewEvent(event)) return true;
    return onPreviewEvent(event);
}

bool QelBase::bubbleEvent(PointerEvent* event) {
    if (bDisabled) return false;
    if (onBubbleEvent(event)) return true;
    QelBase* parent = getParent();
    return parent ? parent->bubbleEvent(event) : false;
}

bool QelBase::onPreviewEvent(PointerEvent* event) { return listener ? listener->onPreviewEvent(event) : false; }
bool QelBase::onEvent(PointerEvent* event) { return listener ? listener->onEvent(event) : false; }
bool QelBase::onBubbleEvent(PointerEvent* event) { return listener ? listener->onBubbleEvent(event) : false; }

void QelBase::onQELmodeChange(int32_t, int32_t) {}
void QelBase::onInputModeChange() {}
void QelBase::onLowMemory() {}
void QelBase::onPresentationChange() {}

void QelBase::netSerialize(Packet* packet) {
    PropertyContainer* properties = getProperties();
    properties->serializeValue(packet);
    delete properties;
}

void QelBase::netSerializeChildren(Packet*) {}
void QelBase::netPostReplicate() {}
void QelBase::netPostConstruct() {}

void QelBase::deleteChildren() { destroyAllChildren(); }
void QelBase::addChild(QelBase* child) { addTail(child); }
void QelBase::removeChild(QelBase* child) { remove(child); }

void QelBase::addPropertiesTo(PropertyContainer* container) {
    container->addTail(new PropertyInt(L"objectUID", 3, &objectUID));
    container->addTail(StateBase::getProperties());
}

QelBase* QelBase::findContext() {
    for (QelBase* o = this; o; o = o->getParent())
        if (o->getClass()->isKindOf(Context::staticClass())) return o;
    QEL_ERROR(L"Could not find any Context object.");
}

void QelBase::destroyAllChildren() {
    while (lastChild) static_cast<QelBase*>(lastChild)->destroy();
}

bool QelBase::isUnderMouse() const {
    return theEngine->eventManager && theEngine->eventManager->getHoverObject() == this;
}

bool QelBase::isCaptured() const {
    return theEngine->eventManager && theEngine->eventManager->getCaptureObject() == this;
}

bool QelBase::isDisabledInHierarchy() const {
    for (const QelBase* o = this; o; o = o->getParent())
        if (o->bDisabled) return true;
    return false;
}

PropertyContainer* QelBase::getProperties() {
    const UString name = getClass()->name +
                         formatString(L" (%08lx)", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)));
    PropertyContainer* container = new PropertyContainer(name, 0);
    addPropertiesTo(container);
    return container;
}
