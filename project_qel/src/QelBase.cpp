// QelBase: tree walks for tick, render and picking, the event stages, and deletion that respects
// the network role.
#include "QelBase.h"

#include "Context.h"
#include "ErrorManager.h"
#include "EventManager.h"
#include "Logger.h"
#include "NetRole.h"
#include "Packet.h"
#include "PropertyContainer.h"
#include "PropertyInt.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "RPCAddChild.h"
#include "RPCDeleteChildren.h"
#include "RPCForceState.h"
#include "RPCNetConstruct.h"
#include "RPCNetPostConstruct.h"
#include "RPCRemoveChild.h"
#include "RPCSetState.h"

QEL_IMPLEMENT_NAMED_CLASS(QelBase, 0x4e8e73dd, BasicLink::staticClass(), (qelFactory<QelBase, BasicLink>))

QelBase::QelBase() : objectListLink(this) {
    // Each object adds itself to the engine's list of all objects, so an engine must exist before
    // any object is built.
    QEL_ASSERT(theEngine != nullptr);
    theEngine->objectList.addTail(&objectListLink);
}

QelBase::~QelBase() {
    // A registered object on a networked machine must go through destroy(), which sends the
    // deletion through the role, and not through delete.
    if (objectUID > 0 && THEROLE)
        QEL_ERROR(formatString(L"Deletion of registered object %d is not allowed (use NETDELETE instead).", objectUID));
    while (lastChild) static_cast<QelBase*>(lastChild)->destroy();
    // The link is in the engine's list from construction; unlinking here keeps that list from
    // holding a dead object.
    if (objectListLink.owner) objectListLink.owner->remove(&objectListLink);
}

// When this returns after the role call, the object still exists until the role deletes it. After
// delete this, the caller must not touch it again.
void QelBase::destroy() {
    if (objectUID > 0 && THEROLE) {
        THEROLE->sendDeleteObject(this);
        return;
    }
    delete this;
}

// Null for a root object, and for an owner that is not a QelBase.
QelBase* QelBase::getParent() const { return dynamic_cast<QelBase*>(owner); }

// The child's id is copied before visit() because the child may be destroyed afterwards, yet
// after() still needs it. A child marked for deletion is destroyed without a visit; an inactive
// one is skipped entirely, and after() is not called for it either.
template <class Visit, class After>
void QelBase::walkChildren(Visit visit, After after) {
    walk([&](BasicLink* link) {
        QelBase* child = static_cast<QelBase*>(link);
        if (child->bMarkedForDeletion) {
            child->destroy();
        } else if (!child->bInactive) {
            const int32_t id = child->objectUID;
            visit(child);
            if (child->bMarkedForDeletion) child->destroy();
            after(id);
        }
    });
}

template <class Visit>
void QelBase::walkChildren(Visit visit) {
    walkChildren(visit, [](int32_t) {});
}

// The role is read once for the whole walk. tickDepth rises around the walk and around each
// child's tick, so an object whose step is under way is not deleted at once.
void QelBase::tick(double total, double dt) {
    StateBase::tick(total, dt);
    NetRole* role = THEROLE;
    ++tickDepth;
    walkChildren(
        [&](QelBase* child) {
            const int32_t id = child->objectUID;
            ++child->tickDepth;
            child->tick(total, dt);
            --child->tickDepth;
            // Noted before a marked child goes, so that its deletion comes after the mark.
            if (role) role->noteStepDone(id);
        },
        [&](int32_t id) {
            if (role) role->releaseAfterStepOf(id);
        });
    --tickDepth;
}

// This does the same two calls the tick walk makes for a child, but now, in the middle of this
// object's own tick.
void QelBase::markStepDone() {
    if (NetRole* role = THEROLE) {
        role->noteStepDone(objectUID);
        role->releaseAfterStepOf(objectUID);
    }
}

void QelBase::render() {
    walkChildren([](QelBase* child) { child->render(); });
}

// Returns the hit whose turn comes after skip others have been passed over. Children are tried
// from the last to the first, and each child is tried before this object. Example: skip 1 with two
// hit children passes the later one (skip becomes 0) and returns the earlier one. Once a child
// returns a hit, skip is already negative, so every caller up the tree returns it too.
QelBase* QelBase::pick(int32_t& skip) {
    if (bDisabled) return nullptr;
    for (BasicLink* link = lastChild; link; link = link->prev) {
        // Inactive children are skipped along with their whole subtree.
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

// The base object is never hit; a class that can be picked overrides this.
bool QelBase::isHit() { return false; }

// Preview runs from the root down to this object, and any true return stops it. A disabled object
// on the path reports true, so objects below it get no preview.
bool QelBase::previewEvent(PointerEvent* event) {
    if (bDisabled) return true;
    QelBase* parent = getParent();
    if (parent && parent->previewEvent(event)) return true;
    return onPreviewEvent(event);
}

// Bubbling runs from this object up to the root until a handler returns true. A disabled object
// stops it with false and does not pass it to its parents.
bool QelBase::bubbleEvent(PointerEvent* event) {
    if (bDisabled) return false;
    if (onBubbleEvent(event)) return true;
    QelBase* parent = getParent();
    return parent ? parent->bubbleEvent(event) : false;
}

// These three handlers forward to the listener, if there is one, and otherwise report the event as
// unhandled.
bool QelBase::onPreviewEvent(PointerEvent* event) { return listener ? listener->onPreviewEvent(event) : false; }
bool QelBase::onEvent(PointerEvent* event) { return listener ? listener->onEvent(event) : false; }
bool QelBase::onBubbleEvent(PointerEvent* event) { return listener ? listener->onBubbleEvent(event) : false; }

void QelBase::onQELmodeChange(int32_t, int32_t) {}
void QelBase::onInputModeChange() {}
void QelBase::onLowMemory() {}
void QelBase::onPresentationChange() {}

namespace {
constexpr uint32_t kSerializeMarker = 0xfefdfcfbu;
}  // namespace

// The search starts at o's parent, so no object is its own ancestor. A null o gives false.
bool QelBase::isAncestorOf(const QelBase* o) const {
    for (const QelBase* p = o ? o->getParent() : nullptr; p; p = p->getParent())
        if (p == this) return true;
    return false;
}

// Reads references up to the null one and appends each as a child. A reference that would make a
// loop (this object or one of its parents) is broken data: the packet is marked and reading stops.
static void readChildReferences(QelBase* self, Packet* packet) {
    for (;;) {
        QelBase* child = nullptr;
        // Reading stops when the pointer read fails or the packet is already broken.
        if (!packet->doPointer2(&child) || packet->isBroken()) return;
        if (child == self || child->isAncestorOf(self)) {
            packet->markBroken();
            return;
        }
        // A child that already sits under another owner is moved here. Linking it without the
        // removal would corrupt the old list.
        if (child->owner) child->owner->remove(child);   // a list node is in one list at a time
        self->addTail(child);
    }
}

// The child list: one bit for whether there is any, then the references up to a null one. With
// registeredOnly, children without an id are local to this machine and left out.
static void serializeChildList(QelBase* self, Packet* packet, bool registeredOnly) {
    // When reading, this value is replaced by the bit in the packet. Reading appends to the
    // existing children and does not clear them.
    bool hasChildren = self->firstChild != nullptr;
    packet->doBool(&hasChildren);
    if (!hasChildren) return;
    if (packet->isReading()) {
        readChildReferences(self, packet);
        return;
    }
    // The bit may say there are children even if none is registered; then only the closing null is
    // written, and a reader adds nothing.
    for (BasicLink* link = self->firstChild; link; link = link->next) {
        QelBase* child = static_cast<QelBase*>(link);
        if (!registeredOnly || child->objectUID > 0) packet->doPointer2(&child);
    }
    QelBase* none = nullptr;
    packet->doPointer2(&none);
}

void QelBase::netSerialize(Packet* packet) {
    // The properties are built only for serialisation and freed right after.
    PropertyContainer* properties = getProperties();
    properties->serializeValue(packet);
    delete properties;
    // The marker is written and read only when both sides use class ids, so its presence must
    // match on writer and reader.
    if (packet->getModeFlags() & Packet::FLAG_CLASS_IDS) {
        uint32_t marker = kSerializeMarker;
        packet->doDWORD(&marker);
        // Read from outside, a wrong marker means writer and reader disagree about the fields.
        if (marker != kSerializeMarker) {
            packet->markBroken();
            return;
        }
    }
    // Replication sends only registered children, because other machines cannot resolve local
    // ones.
    serializeChildList(this, packet, (packet->getModeFlags() & Packet::FLAG_REPLICATION) != 0);
}

void QelBase::netSerializeChildren(Packet* packet) {
    serializeChildList(this, packet, true);
}

void QelBase::setState(int32_t newState, double delay) {
    // With delay 0 the change happens on this machine at once, without the role flags.
    if (delay == 0.0) {
        StateBase::setState(newState, false, 0.0);
        return;
    }
    NetRole* role = THEROLE;
    // Without a role, both branches run: the change is scheduled and the target is recorded as
    // well.
    if (!role || role->isServer()) {
        // Calls made by a state-change hook here must reach the clients.
        const bool saved = role ? role->bExecutesOnClient : false;
        // The flag is restored afterwards, so only calls made during this setState are affected.
        if (role) role->bExecutesOnClient = false;
        StateBase::setState(newState, false, delay);
        if (role) role->bExecutesOnClient = saved;
    }
    if (!role || role->isClient()) {
        const bool saved = role ? role->bExecutesOnServer : false;
        if (role) role->bExecutesOnServer = false;
        setStateGoto(newState);
        if (role) role->bExecutesOnServer = saved;
    }
}

void QelBase::rpcDeleteChildren(QelBase* target) {
    RPCDeleteChildren call;
    call.target = target;
    call.send();
}

void QelBase::rpcAddChild(QelBase* target, QelBase* child) {
    RPCAddChild call;
    call.target = target;
    call.child = child;
    call.send();
}

void QelBase::rpcRemoveChild(QelBase* target, QelBase* child) {
    RPCRemoveChild call;
    call.target = target;
    call.child = child;
    // Unlinking an object from a list it is not in would break both lists here, and every client
    // would drop the server for asking: such a call is neither sent nor run.
    if (!call.isAcceptable()) {
        QEL_LOG(L"Ignoring the removal of an object that is not a child of the target.");
        return;
    }
    call.send();
}

void QelBase::rpcNetConstruct(QelBase* target) {
    RPCNetConstruct call;
    call.target = target;
    call.send();
}

void QelBase::rpcNetPostConstruct(QelBase* target) {
    RPCNetPostConstruct call;
    call.target = target;
    call.send();
}

void QelBase::rpcForceState(QelBase* target, int32_t state) {
    RPCForceState call;
    call.target = target;
    call.state = state;
    call.send();
}

void QelBase::rpcSetState(QelBase* target, int32_t state, double delay) {
    RPCSetState call;
    call.target = target;
    call.state = state;
    call.delay = delay;
    call.send();
}
void QelBase::netPostReplicate() {}
void QelBase::netPostConstruct() {}

void QelBase::deleteChildren() { destroyAllChildren(); }
void QelBase::addChild(QelBase* child) { addTail(child); }
void QelBase::removeChild(QelBase* child) { remove(child); }

void QelBase::addPropertiesTo(PropertyContainer* container) {
    // The id is exposed as a property bound to the field itself, followed by the state's own
    // container nested inside this one.
    container->addTail(new PropertyInt(L"objectUID", 3, &objectUID));
    container->addTail(StateBase::getProperties());
}

QelBase* QelBase::findContext() {
    // Starts with the object itself, so a Context finds itself.
    for (QelBase* o = this; o; o = o->getParent())
        if (o->getClass()->isKindOf(Context::staticClass())) return o;
    QEL_ERROR(L"Could not find any Context object.");
}

// Always takes the last child; destroy() unlinks it through the destructor, which lets the loop
// advance.
void QelBase::destroyAllChildren() {
    while (lastChild) static_cast<QelBase*>(lastChild)->destroy();
}

bool QelBase::isUnderMouse() const {
    // False while the engine has no event manager.
    return theEngine->eventManager && theEngine->eventManager->getHoverObject() == this;
}

bool QelBase::isCaptured() const {
    return theEngine->eventManager && theEngine->eventManager->getCaptureObject() == this;
}

bool QelBase::isDisabledInHierarchy() const {
    // True when this object or any parent has bDisabled set; only the object's own flag is read by
    // pick and the event stages.
    for (const QelBase* o = this; o; o = o->getParent())
        if (o->bDisabled) return true;
    return false;
}

PropertyContainer* QelBase::getProperties() {
    // The address, as hex, makes names unique per instance, for example "QelBase (0012abcd)".
    const UString name = getClass()->name +
                         formatString(L" (%08lx)", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)));
    PropertyContainer* container = new PropertyContainer(name, 0);
    addPropertiesTo(container);
    return container;
}
