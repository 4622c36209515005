// PropertyUString: packet form and text form.
#include "PropertyUString.h"

#include <cwchar>

#include "Packet.h"

// Registers PropertyUString as a class whose base is Property.
QEL_IMPLEMENT_NAMED_CLASS(PropertyUString, 0x7488a8b1, Property::staticClass(), nullptr)

void PropertyUString::serializeValue(Packet* packet) { packet->doUString(value, -1); }

// Returns the bound string by value.
UString PropertyUString::getValueText() { return *value; }

// Assigns the text into the bound field as it stands, with no parsing or length limit.
void PropertyUString::setValueText(const UString& text) { *value = text; }
