// WadEntry: what the file manager's directory knows of one name: the archive that holds it and
// where its bytes lie there. An archive is entered under its own path with offset and sizes 0.
#pragma once

#include <cstdint>

#include "TextUtils.h"

struct WadEntry {
    UString name;
    UString archive;          // path of the archive file
    int32_t offset = 0;       // from the start of the archive file
    int32_t size = 0;         // uncompressed
    int32_t storedSize = 0;   // == size when stored as is

    bool isCompressed() const { return storedSize != size; }
};
