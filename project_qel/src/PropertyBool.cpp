// PropertyBool: packet form and text form.
#include "PropertyBool.h"

#include <cwchar>

#include "Packet.h"

QEL_IMPLEMENT_NAMED_CLASS(PropertyBool, 0xfb0e6391, Property::staticClass(), nullptr)

void PropertyBool::serializeValue(Packet* packet) { packet->doBool(value); }

// The same value shows differently here than in toString: a one-character text of code 14 or 13,
// while toString spells out true or false.
UString PropertyBool::getValueText() { return UString(1, *value ? wchar_t(14) : wchar_t(13)); }

UString PropertyBool::toString() { return formatString(L"%s:%s", name.c_str(), *value ? L"true" : L"false"); }
