// DiskSwitchScope: sets the file manager's disk switch for one access and restores it afterwards,
// so a resource reloads from where it was first loaded whatever the switch says meanwhile.
#pragma once

#include "FileManager.h"
#include "Qel.h"

class DiskSwitchScope {
public:
    explicit DiskSwitchScope(bool value) : saved(theEngine->fileManager->bForceDisk) {
        theEngine->fileManager->bForceDisk = value;
    }
    ~DiskSwitchScope() { theEngine->fileManager->bForceDisk = saved; }
    DiskSwitchScope(const DiskSwitchScope&) = delete;
    DiskSwitchScope& operator=(const DiskSwitchScope&) = delete;

private:
    bool saved;
};
