// StateBase: the small state machine every object carries: the current state, the time spent in
// it, and a pending change that falls due after a delay.
#pragma once

#include <cstdint>

class Packet;
class PropertyContainer;

class StateBase {
public:
    StateBase() = default;
    virtual ~StateBase();

    // Changes to newState now (delay <= 0) or after delay seconds. A state that is already
    // current or pending is not requested again unless bForce is set.
    void setState(int32_t newState, bool bForce, double delay);
    virtual void tick(double total, double dt);
    virtual void onStateChange();
    virtual void addPropertiesTo(PropertyContainer* container);

    // A new container named "StateBase" holding the four state properties; the caller owns it.
    PropertyContainer* getProperties();
    // state, stateGoto as signed varints, then timeInState as a 16-bit float.
    void netSerialize(Packet* packet);
    void setStateGoto(int32_t newState) { stateGoto = newState; }

    int32_t state = 0;
    double timeInState = 0.0;
    double stateLeft = 0.0;
    int32_t stateGoto = 0;

private:
    void appendStateProperties(PropertyContainer* container);
};
