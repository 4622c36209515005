// Property: the common part of every property kind.
#include "Property.h"

#include "Packet.h"

QEL_IMPLEMENT_NAMED_CLASS(Property, 0x27124125, QelBase::staticClass(), nullptr)

Property::Property(const UString& name_, int32_t flags_) : flags(flags_), name(name_) {}

Property::~Property() = default;

bool Property::isExcludedByMode(Packet* packet) const {
    const int32_t mode = packet->getModeFlags();
    return ((flags & 1) && (mode & 1)) || ((flags & 2) && (mode & 2));
}

UString Property::trimmedNumberText(double value) {
    UString text = formatString(L"%.9lf", value);
    if (text.find(L'.') != UString::npos) {
        while (!text.empty() && text.back() == L'0') text.pop_back();
        if (!text.empty() && text.back() == L'.') text += L'0';
    }
    return text;
}

// Only passes the packet on to the children; a property's own field travels through the
// container's serializeValue, which the object's netSerialize calls.
void Property::netSerialize(Packet* packet) {
    if (isExcludedByMode(packet)) return;
    for (BasicLink* link = firstChild; link; link = link->next)
        if (link->isActive()) static_cast<QelBase*>(link)->netSerialize(packet);
}

void Property::serializeValue(Packet*) {}
UString Property::getValueText() { return UString(); }
void Property::setValueText(const UString&) {}
UString Property::toString() { return formatString(L"%s:%s", name.c_str(), getValueText().c_str()); }
