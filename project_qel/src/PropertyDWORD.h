// PropertyDWORD: a property bound to an unsigned 32-bit field: 4 raw bytes in packets, eight hexadecimal
// digits as text.
#pragma once

#include "Property.h"

class PropertyDWORD : public Property {
    QEL_DECLARE_CLASS()
public:
    PropertyDWORD(const UString& name, int32_t flags, uint32_t* value) : Property(name, flags), value(value) {}

    void serializeValue(Packet* packet) override;
    UString getValueText() override;
    void setValueText(const UString& text) override;

    uint32_t* value;
};
