// Property: a named, typed view of one field of an object, bound to its address; used to write and
// read the field through a packet and to show it as text. Containers hold child properties.
#pragma once

#include <cstdint>

#include "QelBase.h"

class Property : public QelBase {
    QEL_DECLARE_CLASS()
public:
    // Flags: 1 and 2 keep a property out of packets with the same mode flags; 4 sends floating
    // point as 16 bits; 0x40 sends an integer as an unsigned varint; 0x200 / 0x400 only when
    // writing / reading.
    Property(const UString& name, int32_t flags);
    ~Property() override;

    void netSerialize(Packet* packet) override;
    virtual void serializeValue(Packet* packet);
    virtual UString getValueText();
    virtual void setValueText(const UString& text);
    virtual UString toString();

    int32_t flags;
    UString name;

protected:
    // Whether the packet's mode flags leave this property (and its children) out: flag 1 or 2 on both.
    bool isExcludedByMode(Packet* packet) const;
    // "%.9lf" with the trailing zeros cut, keeping one digit after the point: 1.5, 2.0, 0.125.
    static UString trimmedNumberText(double value);
};
