// EventManager: hover, capture and the per-frame pointer events, delivered in the three stages of
// the object tree (the ancestors' preview, the target, the ancestors' bubble).
#include "EventManager.h"

#include "KeyCodes.h"
#include "NetRole.h"
#include "PointerEvent.h"
#include "Qel.h"
#include "QelInput.h"
#include "QelNetwork.h"

EventManager::EventManager() : roleLink(this), captureLink(this), hoverLink(this) {}

EventManager::~EventManager() {
    roleLink.set(nullptr);
    captureLink.set(nullptr);
    hoverLink.set(nullptr);
}

void EventManager::sendEvent(PointerEvent* event, QelBase* target) {
    event->target = target;
    event->dispatcher = this;
    if (!target) return;
    QelBase* parent = target->getParent();
    if (parent && parent->previewEvent(event)) return;
    if (!target->bDisabled && target->onEvent(event)) return;
    if (parent) parent->bubbleEvent(event);
}

void EventManager::sendPointerEvent(int32_t type) {
    PointerEvent event;
    event.type = type;
    event.source = this;
    sendEvent(&event, captureLink.target ? captureLink.target : this);
}

void EventManager::setCapture(QelBase* object) {
    if (captureLink.target == object) return;
    if (QelBase* old = captureLink.target) {
        PointerEvent lost;
        lost.type = PointerEvent::CAPTURE_LOST;
        lost.source = this;
        lost.other = object;
        sendEvent(&lost, old);
    }
    captureLink.set(object);
    if (QelBase* gained = captureLink.target) {
        PointerEvent event;
        event.type = PointerEvent::CAPTURE_GAINED;
        event.source = this;
        sendEvent(&event, gained);
    }
}

void EventManager::dispatch(QelBase* context) {
    // The role is put back afterwards rather than forced to none, so that a role the network
    // service holds outside its own work is not lost.
    QelNetwork* network = theEngine->network;
    NetRole* const previousRole = network ? network->role : nullptr;
    const bool bSwapRole = network && roleLink.target;
    if (bSwapRole) network->role = dynamic_cast<NetRole*>(roleLink.target);

    QelInput* input = theEngine->input;
    int32_t skip = input && input->keys[DIK_TAB] ? 1 : 0;
    hoverLink.set(context ? context->pick(skip) : nullptr);

    QelBase* captured = captureLink.target;
    if (captured && (captured->bInactive || captured->isDisabledInHierarchy())) setCapture(nullptr);

    if (input) {
        if (input->isButtonDown(0)) {
            pressPosition = input->pointerPosition;
            QelBase* hovered = hoverLink.target;
            if (hovered != captureLink.target && !(hovered && hovered->isDisabledInHierarchy())) setCapture(hovered);
        }
        if (input->isButtonUp(0) && (pressPosition - input->pointerPosition).length() < CLICK_DISTANCE)
            sendPointerEvent(PointerEvent::CLICK);
        const Vector& delta = input->pointerDelta;
        if (delta.x != 0.0f || delta.y != 0.0f || delta.z != 0.0f) sendPointerEvent(PointerEvent::POINTER_MOVED);
        if (input->isButtonPressed(0)) sendPointerEvent(PointerEvent::HELD);
        // getRepeatedKey first: it runs its repeat clock once per frame whatever typedChar says.
        if (input->getRepeatedKey() != 0 || input->typedChar != 0) sendPointerEvent(PointerEvent::KEY);
    }

    if (bSwapRole) network->role = previousRole;
}
