// PropertyUColor: packet form and text form.
#include "PropertyUColor.h"

#include <cwchar>

#include "ColorMatrix.h"
#include "Packet.h"

QEL_IMPLEMENT_NAMED_CLASS(PropertyUColor, 0x216b6859, Property::staticClass(), nullptr)

void PropertyUColor::serializeValue(Packet* packet) { packet->doUColor(value); }

// Memory order R G B A (red in the low byte) shown as AARRGGBB.
UString PropertyUColor::getValueText() {
    return formatString(L"%08x", swapRedBlue(*value));
}

void PropertyUColor::setValueText(const UString& text) {
    unsigned int argb = 0;
    if (std::swscanf(text.c_str(), L"%x", &argb) != 1) return;
    *value = swapRedBlue(argb);
}
