// QelBase: the base of every object: an object-tree node with a timed state, visibility and
// disabled flags, a network id, and the virtual operations for ticking, rendering, hit picking,
// events, engine notifications and replication. Lives in the engine's list of all objects.
#pragma once

#include <cstdint>

#include "BasicLink.h"
#include "OwnerLink.h"
#include "ReferenceList.h"
#include "RuntimeClass.h"
#include "StateBase.h"
#include "TextUtils.h"

class Packet;
class PropertyContainer;
struct PointerEvent;

class QelBase : public BasicLink, public StateBase {
    QEL_DECLARE_CLASS()
public:
    QelBase();
    ~QelBase() override;

    // Network-aware deletion: a registered object is deleted on every machine through the role.
    void destroy() override;
    void tick(double total, double dt) override;
    // Ends a step of this object's own inside its tick (a move), in the order a client replays the
    // server's calls: what the server does after it within the tick (a hit tested from the moved
    // place) runs on a client after that client's own move too, not before it.
    void markStepDone();
    virtual void render();
    virtual QelBase* pick(int32_t& skip);
    virtual bool isHit();
    virtual bool previewEvent(PointerEvent* event);
    virtual bool bubbleEvent(PointerEvent* event);
    virtual bool onPreviewEvent(PointerEvent* event);
    virtual bool onEvent(PointerEvent* event);
    virtual bool onBubbleEvent(PointerEvent* event);
    virtual void onQELmodeChange(int32_t oldMode, int32_t newMode);
    virtual void onInputModeChange();
    virtual void onLowMemory();
    virtual void onPresentationChange();
    virtual void netSerialize(Packet* packet);
    virtual void netSerializeChildren(Packet* packet);
    virtual void netPostReplicate();
    virtual void netPostConstruct();
    virtual void deleteChildren();
    virtual void addChild(QelBase* child);
    virtual void removeChild(QelBase* child);
    void addPropertiesTo(PropertyContainer* container) override;

    // The nearest Context among this object and its parents; fatal when there is none.
    QelBase* findContext();
    void destroyAllChildren();
    bool isUnderMouse() const;
    bool isCaptured() const;
    bool isDisabledInHierarchy() const;
    // A new container named after the object; the caller owns it.
    PropertyContainer* getProperties();
    bool isValidUID() const { return objectUID > 0; }
    // True when this object is a parent, grandparent ... of o.
    bool isAncestorOf(const QelBase* o) const;

    // The state change that respects the roles: now everywhere for delay 0; with a delay the
    // server schedules it and a client only records the target (the server's change follows).
    using StateBase::setState;
    void setState(int32_t newState, double delay);

    // The tree and state calls, run on the server and on every client (flags 3).
    static void rpcDeleteChildren(QelBase* target);
    static void rpcAddChild(QelBase* target, QelBase* child);
    static void rpcRemoveChild(QelBase* target, QelBase* child);
    static void rpcNetConstruct(QelBase* target);
    static void rpcNetPostConstruct(QelBase* target);
    static void rpcForceState(QelBase* target, int32_t state);
    static void rpcSetState(QelBase* target, int32_t state, double delay);
    QelBase* getParent() const;

    uint8_t bVisible = 1;
    uint8_t bSkipVisibility = 0;
    uint8_t bDisabled = 0;
    int32_t objectUID = -1;
    // How many of its steps are under way (its tick, and the walk that called it): such an object
    // is not deleted at once (see RootObject::local_deleteObject).
    uint8_t tickDepth = 0;
    QelBase* listener = nullptr;
    ReferenceList referenceList;
    OwnerLink objectListLink;

private:
    // Ticks or renders the active children; children marked for deletion are destroyed.
    template <class Visit>
    void walkChildren(Visit visit);
    // The same, then after(id) once the child is done with (and gone, when it was marked).
    template <class Visit, class After>
    void walkChildren(Visit visit, After after);
};
