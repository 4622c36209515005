// OwnerLink: its destructor leaves the surrounding list alone.
#include "OwnerLink.h"

OwnerLink::~OwnerLink() {
    owner = nullptr;
    firstChild = nullptr;
    lastChild = nullptr;
}
