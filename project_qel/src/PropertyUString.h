// PropertyUString: a property bound to a wide-string field: a string without length limit in packets, the
// text itself as text.
#pragma once

#include "Property.h"

class PropertyUString : public Property {
    QEL_DECLARE_CLASS()
public:
    PropertyUString(const UString& name, int32_t flags, UString* value) : Property(name, flags), value(value) {}

    void serializeValue(Packet* packet) override;
    UString getValueText() override;
    void setValueText(const UString& text) override;

    UString* value;
};
