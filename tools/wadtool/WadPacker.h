// WadPacker: builds a version-2 data archive from every file under a folder. Names are the paths
// relative to the folder with "/" separators, sorted; each entry is stored or zlib-compressed,
// whichever is smaller. Names are never scrambled.
#pragma once

#include <string>

class WadPacker {
public:
    // Writes the archive beside its target first and renames it over the target. On failure
    // returns false with a message in error; the target is left as it was.
    bool pack(const std::string& folder, const std::string& archive, std::string& error);

    int entryCount = 0;
    int compressedCount = 0;
};
