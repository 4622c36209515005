// PropertyInt: a signed varint in packets, or an unsigned one with flag 0x40.
#include "PropertyInt.h"

#include <cwchar>

#include "Packet.h"

QEL_IMPLEMENT_NAMED_CLASS(PropertyInt, 0xc98c3030, Property::staticClass(), nullptr)

void PropertyInt::serializeValue(Packet* packet) {
    if (flags & 0x40) packet->doVarint(value);
    else packet->doInt(value);
}

UString PropertyInt::getValueText() { return formatString(L"%d", *value); }
// A text without a number leaves the field as it is.
void PropertyInt::setValueText(const UString& text) {
    wchar_t* end = nullptr;
    std::wcstol(text.c_str(), &end, 10);
    if (end == text.c_str()) return;
    *value = parseInt(text);
}
