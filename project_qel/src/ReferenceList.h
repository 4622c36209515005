// ReferenceList: the references that point at an object. When the object goes, every reference
// still in the list is cleared, so nothing keeps a dangling pointer to it.
#pragma once

#include "BasicLink.h"

class ReferenceList : public BasicLink {
public:
    ReferenceList() = default;
    // Clears the references without deleting them: their holders own them.
    ~ReferenceList() override;
};
