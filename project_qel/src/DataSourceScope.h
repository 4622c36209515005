// DataSourceScope: while it lives, names the data file whose bytes are being decoded on this
// thread, so that a fatal report raised by the decoder also names the archive the file came from:
// broken shipped data is a damaged archive, and the report says which one.
#pragma once

#include "TextUtils.h"

class DataSourceScope {
public:
    // The archive is the one the file manager serves the name from; none when the file manager
    // reads from disk at this moment or does not know the name.
    explicit DataSourceScope(const UString& fileName);
    // The same for a file whose owner remembers where it was read from.
    DataSourceScope(const UString& fileName, bool fromDisk);
    ~DataSourceScope();
    DataSourceScope(const DataSourceScope&) = delete;
    DataSourceScope& operator=(const DataSourceScope&) = delete;

    // The report with a continuation line naming the archive and entry of the innermost scope
    // that has one, unless the report names that archive already.
    static UString annotate(const UString& report);

    UString entry;
    UString archive;   // empty when the bytes do not come from an archive

private:
    DataSourceScope* outer = nullptr;
    static thread_local DataSourceScope* innermost;
};
