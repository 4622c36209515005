// PropertyDWORD: packet form and text form.
#include "PropertyDWORD.h"

#include <cwchar>

#include "Packet.h"

QEL_IMPLEMENT_NAMED_CLASS(PropertyDWORD, 0x5cf15265, Property::staticClass(), nullptr)

void PropertyDWORD::serializeValue(Packet* packet) { packet->doDWORD(value); }

UString PropertyDWORD::getValueText() { return formatString(L"%08x", *value); }

// A text without a hexadecimal number leaves the field as it is.
void PropertyDWORD::setValueText(const UString& text) {
    unsigned int v = 0;
    if (std::swscanf(text.c_str(), L"%x", &v) == 1) *value = v;
}
