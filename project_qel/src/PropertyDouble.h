// PropertyDouble: a property bound to a 64-bit floating-point field.
#pragma once

#include "Property.h"

class PropertyDouble : public Property {
    QEL_DECLARE_CLASS()
public:
    PropertyDouble(const UString& name, int32_t flags, double* value) : Property(name, flags), value(value) {}

    void serializeValue(Packet* packet) override;
    UString getValueText() override;
    void setValueText(const UString& text) override;

    double* value;
};
