// ReferenceList: unlinks every remaining reference when the referenced object dies.
#include "ReferenceList.h"

ReferenceList::~ReferenceList() {
    while (lastChild) remove(lastChild);
}
