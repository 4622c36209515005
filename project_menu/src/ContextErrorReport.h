// ContextErrorReport: the error-report wizard (stand-in until the wizard is built), pushed at
// start-up when an earlier run left a crash log or crash dump in the user folder.
#pragma once

#include "StandInScreen.h"

class ContextErrorReport : public StandInScreen {
public:
    ContextErrorReport();
    ~ContextErrorReport() override;

    // The crash log or the crash dump of an earlier run is in the user folder.
    static bool isReportPending();
};
