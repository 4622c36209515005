// PropertyDouble: 16 bits in packets with flag 4, otherwise carried as a 32-bit float.
#include "PropertyDouble.h"

#include <cwchar>

#include "Packet.h"

QEL_IMPLEMENT_NAMED_CLASS(PropertyDouble, 0xfce30b20, Property::staticClass(), nullptr)

void PropertyDouble::serializeValue(Packet* packet) {
    if (flags & 4) packet->doDouble16(value);
    else packet->doDoubleAsFloat(value);
}

UString PropertyDouble::getValueText() { return trimmedNumberText(*value); }

// A text without a number leaves the field as it is.
void PropertyDouble::setValueText(const UString& text) {
    wchar_t* end = nullptr;
    std::wcstod(text.c_str(), &end);
    if (end == text.c_str()) return;
    *value = parseDouble(text);
}
