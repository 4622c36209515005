// MemoryFile: one read of the whole file into an owned block, counted in residentMemoryFileBytes.
#include "MemoryFile.h"

#include <memory>

#include "FileManager.h"
#include "Logger.h"
#include "Qel.h"
#include "Stream.h"

int32_t residentMemoryFileBytes = 0;

MemoryFile::MemoryFile(const UString& name_, int32_t flags) : name(name_) {
    if ((flags & DELAYED_LOAD) && theEngine->bEnableDelayedLoad) {
        if (!name.empty()) theEngine->fileManager->verifyFile(name);
        return;
    }
    load();
}

MemoryFile::~MemoryFile() { purge(); }

void MemoryFile::load() {
    if (bLoaded || name.empty()) return;

    int32_t length = 0;
    std::unique_ptr<Stream> stream(theEngine->fileManager->open(name, &length));
    if (length < 0) length = 0;
    bytes.allocate(length);
    if (length > 0) {
        const int32_t got = stream->read(bytes.data, length);
        if (got != length) {
            // Never hand out the unread tail of the block: keep what really came.
            QEL_LOG(L"Short read of %s: %d of %d bytes.", name.c_str(), got > 0 ? got : 0, length);
            ByteBuffer complete(bytes.data, got > 0 ? got : 0);
            bytes = std::move(complete);
        }
    }
    bLoaded = true;
    residentMemoryFileBytes += bytes.length;
}

void MemoryFile::purge() {
    if (!bLoaded) return;
    residentMemoryFileBytes -= bytes.length;
    bytes.clear();
    bLoaded = false;
}
