// PropertyPointer: packet forms, and the text forms through the resource manager's names.
#include "PropertyPointer.h"

#include <cwchar>

#include "Packet.h"
#include "Qel.h"
#include "ResourceManager.h"

QEL_IMPLEMENT_NAMED_CLASS(PropertyPointer, 0x342cd926, Property::staticClass(), nullptr)

namespace {
// Null without an engine, so the text methods fall back to the address form and the hex parse.
ResourceManager* resources() { return theEngine ? theEngine->resourceManager : nullptr; }
}  // namespace

void PropertyPointer::serializeValue(Packet* packet) {
    QelBase* object = *value;
    // 0x100 wins over 0x20 when both are set; setPointer runs after writes too, storing the
    // unchanged pointer.
    if (flags & 0x100) packet->doPointer(&object);
    else if (flags & 0x20) packet->doResourcePointer2(&object);
    else packet->doPointer2(&object);
    setPointer(object);
}

UString PropertyPointer::getValueText() {
    if (*value && resources()) {
        const UString name = resources()->getName(*value);
        if (!name.empty()) return name;
    }
    if (!*value) return L"NULL";
    return formatString(L"%08lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(*value)));
}

void PropertyPointer::setValueText(const UString& text) {
    if (resources()) {
        QelBase* found = resources()->find(text, false);
        if (found) {
            setPointer(found);
            return;
        }
    }
    unsigned long number = 0;
    if (std::swscanf(text.c_str(), L"%lx", &number) != 1) return;
    // Only a hex zero such as 0 or 00000000 clears the field.
    if (number == 0) setPointer(nullptr);
    // 1 to 0xffff is no pointer; anything larger would be an address that may no longer be valid.
}

UString PropertyPointer::toString() {
    if (!*value) return formatString(L"%s:NULL", name.c_str());
    // Class name and objectUID run together: a Door with uid 7 under name target gives
    // target:Door7.
    return formatString(L"%s:%s%d", name.c_str(), (*value)->getClass()->name.c_str(), (*value)->objectUID);
}

// serializeValue and setValueText store only through here, so an override sees each of their
// changes.
void PropertyPointer::setPointer(QelBase* object) { *value = object; }
