// EventManager: turns the pointer state into events for the current context's object tree and
// remembers the object under the pointer and the captured object.
#pragma once

#include "QelBase.h"

class EventManager : public QelBase {
public:
    QelBase* getHoverObject() const { return hoverObject; }
    QelBase* getCaptureObject() const { return captureObject; }

protected:
    QelBase* hoverObject = nullptr;
    QelBase* captureObject = nullptr;
};
