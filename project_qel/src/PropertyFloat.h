// PropertyFloat: a property bound to a 32-bit floating-point field: 16 bits in packets with flag 4,
// otherwise 4 raw bytes.
#pragma once

#include "Property.h"

class PropertyFloat : public Property {
    QEL_DECLARE_CLASS()
public:
    PropertyFloat(const UString& name, int32_t flags, float* value) : Property(name, flags), value(value) {}

    void serializeValue(Packet* packet) override;
    UString getValueText() override;
    void setValueText(const UString& text) override;

    float* value;
};
