// PropertyBool: a property bound to a boolean field: one bit in packets; shown as the one-character
// texts of codes 14 (true) and 13 (false), and as true / false in toString.
#pragma once

#include "Property.h"

class PropertyBool : public Property {
    QEL_DECLARE_CLASS()
public:
    PropertyBool(const UString& name, int32_t flags, bool* value) : Property(name, flags), value(value) {}

    void serializeValue(Packet* packet) override;
    UString getValueText() override;
    UString toString() override;

    bool* value;
};
