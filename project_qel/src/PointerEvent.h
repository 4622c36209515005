// PointerEvent: the record that the event manager and the object links hand to the event stages
// of every object. Built on the stack by its sender; owns nothing it points at.
#pragma once

#include <cstdint>

class QelBase;
class ObjectLink;

struct PointerEvent {
    enum Type : int32_t {
        LINK_CLEARED = 0,      // target: the holder of the link that lost its target
        CAPTURE_LOST = 2,      // target: the object that had the capture; `other` takes it
        CAPTURE_GAINED = 3,    // target: the newly captured object
        CLICK = 4,             // primary button released near where it went down
        HELD = 5,              // primary button held this frame
        KEY = 6,               // a key went down or repeats, or a character was typed
        POINTER_MOVED = 7,     // the pointer's position or wheel total changed
    };

    int32_t type = LINK_CLEARED;
    QelBase* source = nullptr;       // the event manager for pointer events
    QelBase* target = nullptr;
    QelBase* dispatcher = nullptr;   // the event manager
    ObjectLink* link = nullptr;      // the cleared link, for LINK_CLEARED only
    QelBase* other = nullptr;        // the object taking the capture, for CAPTURE_LOST only
};
