// StateBase: delayed state changes; the overshoot of a deadline is dropped.
#include "StateBase.h"

#include <cmath>

#include "Packet.h"
#include "PropertyContainer.h"
#include "PropertyDouble.h"
#include "PropertyInt.h"

StateBase::~StateBase() = default;

void StateBase::setState(int32_t newState, bool bForce, double delay) {
    // Compares with the pending target, not the current state: a request that matches an
    // outstanding delayed change is dropped rather than restarting its delay.
    if (stateGoto == newState && !bForce) return;
    stateGoto = newState;
    stateLeft = delay;
    // stateLeft keeps the delay even when it is zero or negative; tick counts it down only while
    // it is positive.
    if (delay > 0.0 || std::isnan(delay)) return;
    state = newState;
    timeInState = 0.0;
    onStateChange();
}

void StateBase::tick(double, double dt) {
    timeInState += dt;
    if (stateLeft > 0.0) {
        stateLeft -= dt;
        // Example: 0.05 left and a 0.1 tick switch now, and timeInState restarts at 0, not at
        // 0.05.
        if (stateLeft <= 0.0) {
            state = stateGoto;
            timeInState = 0.0;
            onStateChange();
        }
    }
}

void StateBase::onStateChange() {}

void StateBase::addPropertiesTo(PropertyContainer* container) { appendStateProperties(container); }

void StateBase::appendStateProperties(PropertyContainer* container) {
    container->addTail(new PropertyInt(L"state", 0, &state));
    container->addTail(new PropertyDouble(L"timeInState", 4, &timeInState));
    container->addTail(new PropertyDouble(L"stateLeft", 1, &stateLeft));
    container->addTail(new PropertyInt(L"stateGoto", 1, &stateGoto));
}

PropertyContainer* StateBase::getProperties() {
    PropertyContainer* container = new PropertyContainer(L"StateBase", 0);
    // A direct call: in a QelBase the virtual entry is the object's own override.
    appendStateProperties(container);
    return container;
}

// stateLeft is not sent; only the current state, the target state and the time in state travel.
void StateBase::netSerialize(Packet* packet) {
    packet->doInt(&state);
    packet->doInt(&stateGoto);
    packet->doDouble16(&timeInState);
}
