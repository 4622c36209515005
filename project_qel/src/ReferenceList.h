// ReferenceList: the object links that point at one object. When the object goes, every link
// still in the list is cleared, first link first, and each link's holder hears of it.
#pragma once

#include "BasicLink.h"

class ReferenceList : public BasicLink {
public:
    ReferenceList() = default;
    // Clears the links without deleting them: their holders own them.
    ~ReferenceList() override;
};
