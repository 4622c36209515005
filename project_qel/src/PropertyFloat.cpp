// PropertyFloat: packet form and text form.
#include "PropertyFloat.h"

#include <cwchar>

#include "Packet.h"

QEL_IMPLEMENT_NAMED_CLASS(PropertyFloat, 0x5d21919b, Property::staticClass(), nullptr)

void PropertyFloat::serializeValue(Packet* packet) {
    if (flags & 4) packet->doFloat16(value);
    else packet->doFloat(value);
}

UString PropertyFloat::getValueText() { return trimmedNumberText(*value); }

// A text without a number leaves the field as it is.
void PropertyFloat::setValueText(const UString& text) {
    float v = 0.0f;
    if (std::swscanf(text.c_str(), L"%f", &v) == 1) *value = v;
}
