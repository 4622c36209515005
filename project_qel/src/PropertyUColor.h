// PropertyUColor: a property bound to a colour field (bytes red, green, blue, alpha in memory); its text is
// eight hexadecimal digits alpha, red, green, blue from the high byte down.
#pragma once

#include "Property.h"

class PropertyUColor : public Property {
    QEL_DECLARE_CLASS()
public:
    PropertyUColor(const UString& name, int32_t flags, uint32_t* value) : Property(name, flags), value(value) {}

    void serializeValue(Packet* packet) override;
    UString getValueText() override;
    void setValueText(const UString& text) override;

    uint32_t* value;
};
