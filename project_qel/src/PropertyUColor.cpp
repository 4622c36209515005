// PropertyUColor: packet form and text form.
#include "PropertyUColor.h"

#include <cwchar>

#include "Packet.h"

QEL_IMPLEMENT_NAMED_CLASS(PropertyUColor, 0x216b6859, Property::staticClass(), nullptr)

void PropertyUColor::serializeValue(Packet* packet) { packet->doUColor(value); }

// Memory order R G B A (red in the low byte) shown as AARRGGBB.
UString PropertyUColor::getValueText() {
    const uint32_t c = *value;
    const uint32_t argb = (c & 0xFF000000u) | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    return formatString(L"%08x", argb);
}

void PropertyUColor::setValueText(const UString& text) {
    unsigned int argb = 0;
    if (std::swscanf(text.c_str(), L"%x", &argb) != 1) return;
    *value = (argb & 0xFF000000u) | ((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16);
}
