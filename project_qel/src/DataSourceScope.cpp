// DataSourceScope: the per-thread chain of files being decoded, innermost first.
#include "DataSourceScope.h"

#include "FileManager.h"
#include "Qel.h"

// Each thread keeps its own chain, so decoding on one thread never names another's file.
thread_local DataSourceScope* DataSourceScope::innermost = nullptr;

DataSourceScope::DataSourceScope(const UString& fileName)
    : DataSourceScope(fileName, !theEngine || !theEngine->fileManager || theEngine->fileManager->bForceDisk) {}

DataSourceScope::DataSourceScope(const UString& fileName, bool fromDisk) : entry(fileName), outer(innermost) {
    const FileManager* files = theEngine ? theEngine->fileManager : nullptr;
    if (files && !fromDisk) archive = files->archiveOf(fileName);
    // Pushes this scope, and the destructor pops it. This holds only while scopes end in reverse
    // order of creation, as scoped objects do.
    innermost = this;
}

DataSourceScope::~DataSourceScope() { innermost = outer; }

UString DataSourceScope::annotate(const UString& report) {
    // The innermost scope with an archive decides the result. A report that already names that
    // archive returns unchanged, so it is not annotated twice.
    for (const DataSourceScope* s = innermost; s; s = s->outer) {
        if (s->archive.empty()) continue;
        if (report.find(s->archive) != UString::npos) return report;
        return report + L"\n Damaged archive: " + s->archive + L", entry " + s->entry;
    }
    return report;
}
