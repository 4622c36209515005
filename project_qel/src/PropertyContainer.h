// PropertyContainer: a property that only holds child properties, so declarations nest. Its value
// is its children: serialising it serialises them, in the order they were appended.
#pragma once

#include "Property.h"

class PropertyContainer : public Property {
    QEL_DECLARE_CLASS()
public:
    PropertyContainer(const UString& name, int32_t flags) : Property(name, flags) {}

    // Every active child without flag 1 or 2, and with 0x200 / 0x400 only when writing / reading.
    void serializeValue(Packet* packet) override;
    // "..." with children, "(empty)" without.
    UString getValueText() override;
    // The name, then the children's texts in parentheses, separated by commas.
    UString toString() override;
};
