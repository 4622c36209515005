// MemoryFile: the whole content of one data file in memory, read through the file manager from the
// archive or from disk. Owns its bytes; can defer reading to first use, let them go and read again.
#pragma once

#include <cstdint>

#include "ByteBuffer.h"
#include "QelBase.h"
#include "TextUtils.h"

// The bytes all loaded memory files hold together, for the statistics overlay.
extern int32_t residentMemoryFileBytes;

class MemoryFile : public QelBase {
public:
    static constexpr int32_t DELAYED_LOAD = 1;   // flag bit: only verify now, read on first load

    MemoryFile(const UString& name, int32_t flags);
    ~MemoryFile() override;

    // Reads the file unless it is loaded already; an empty name reads nothing.
    void load();
    // Lets the bytes go; the name stays so load can read the file again.
    void purge();
    bool isLoaded() const { return bLoaded; }

    ByteBuffer bytes;
    UString name;

private:
    // An empty file leaves bytes without a block, yet it is loaded and must not be read again.
    bool bLoaded = false;
};
