// PropertyInt: a property bound to a signed 32-bit field.
#pragma once

#include "Property.h"

class PropertyInt : public Property {
    QEL_DECLARE_CLASS()
public:
    PropertyInt(const UString& name, int32_t flags, int32_t* value) : Property(name, flags), value(value) {}

    void serializeValue(Packet* packet) override;
    UString getValueText() override;
    void setValueText(const UString& text) override;

    int32_t* value;
};
