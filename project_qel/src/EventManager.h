// EventManager: once per ticking frame turns the input's pointer, button and key state into
// events for the current context's tree: finds the object under the pointer, captures the object
// the primary button went down on, and sends it click, held, key and move events. Also delivers
// the notices of object links that were cleared. Holds its objects only through object links.
#pragma once

#include "ObjectLink.h"
#include "QelBase.h"
#include "Vector.h"

struct PointerEvent;

class EventManager : public QelBase {
public:
    // A release closer than this to the press, over all three coordinates, is a click.
    static constexpr float CLICK_DISTANCE = 2.0f;

    EventManager();
    ~EventManager() override;

    // The per-frame step, with the current context.
    void dispatch(QelBase* context);
    // Moves the capture, telling the old and the new captured object.
    void setCapture(QelBase* object);
    // Fills target and dispatcher and runs the preview, handle and bubble stages.
    void sendEvent(PointerEvent* event, QelBase* target);

    QelBase* getHoverObject() const { return hoverLink.target; }
    QelBase* getCaptureObject() const { return captureLink.target; }

    ObjectLink roleLink;   // a network role to make current while dispatching; usually empty
    Vector pressPosition;
    ObjectLink captureLink;
    ObjectLink hoverLink;

private:
    // Types 4 to 7: to the captured object, or to this manager (which ignores them) without one.
    void sendPointerEvent(int32_t type);
};
