// PropertyContainer: serialises and shows its children.
#include "PropertyContainer.h"

#include "Packet.h"

QEL_IMPLEMENT_NAMED_CLASS(PropertyContainer, 0x96027d88, Property::staticClass(), nullptr)

void PropertyContainer::serializeValue(Packet* packet) {
    // Link order, the same on both sides, since no boundary marks where one child's value ends.
    for (BasicLink* link = firstChild; link; link = link->next) {
        if (!link->isActive()) continue;
        Property* child = static_cast<Property*>(link);
        // Flag 1 or 2 skips a child in every packet, unlike the mode check in
        // Property::netSerialize.
        if (child->flags & 3) continue;
        if ((child->flags & 0x200) && packet->isReading()) continue;
        if ((child->flags & 0x400) && packet->isWriting()) continue;
        child->serializeValue(packet);
    }
}

// firstChild counts inactive children too, so a container whose children are all inactive still
// shows ...
UString PropertyContainer::getValueText() { return firstChild ? UString(L"...") : UString(L"(empty)"); }

// Children x and y holding 1.5 and 2 give pos(x:1.5,y:2.0) for a container named pos.
UString PropertyContainer::toString() {
    UString text = name + L"(";
    bool first = true;
    for (BasicLink* link = firstChild; link; link = link->next) {
        if (!link->isActive()) continue;
        // Commas only between the children shown, so a skipped first child leaves no stray one.
        if (!first) text += L",";
        first = false;
        text += static_cast<Property*>(link)->toString();
    }
    return text + L")";
}
