// PropertyPointer: a property bound to a field that holds a QelBase pointer, with the class the
// field expects (kept for description only). Travels as an object reference, a resource name
// (flag 0x20) or the packet's local pointer form (flag 0x100).
#pragma once

#include "Property.h"

class PropertyPointer : public Property {
    QEL_DECLARE_CLASS()
public:
    PropertyPointer(const UString& name, int32_t flags, QelBase** value, RuntimeClass* expectedClass)
        : Property(name, flags), value(value), expectedClass(expectedClass) {}

    void serializeValue(Packet* packet) override;
    // The resource name of the object; without one its address, or "NULL".
    UString getValueText() override;
    // A resource name, or "0" for none. Addresses are not taken back: the object may be gone.
    void setValueText(const UString& text) override;
    UString toString() override;
    virtual void setPointer(QelBase* object);

    QelBase** value;
    RuntimeClass* expectedClass;
};
