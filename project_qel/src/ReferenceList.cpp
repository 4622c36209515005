// ReferenceList: clears every remaining link when the referenced object dies.
#include "ReferenceList.h"

#include "ObjectLink.h"

ReferenceList::~ReferenceList() {
    // Only object links are ever put here; set(null) unlinks the link and notifies its holder.
    while (firstChild) static_cast<ObjectLink*>(firstChild)->set(nullptr);
}
