// ContextErrorReport: the error-report wizard, pushed at start-up above every other screen when
// an earlier run left a crash log or crash dump. It uploads the crash files as one form post
// once the network wizard has been run, and deletes them when it is left after that.
#pragma once

#include <cstdint>
#include <vector>

#include "UploadScreen.h"
#include "TextUtils.h"

class FormPost;
class MenuItemButton;

class ContextErrorReport : public UploadScreen {
public:
    ContextErrorReport();
    ~ContextErrorReport() override;

    void activate(bool bFirst) override;
    void tickContents(double total, double dt) override;

    // The crash log or the crash dump of an earlier run is in the user folder.
    static bool isReportPending();
    static UString getCrashDumpName();
    static UString getCrashDumpPath();

    struct CrashFile {
        const wchar_t* partName;
        UString path;
    };
    // The crash files in the order their parts are sent.
    static std::vector<CrashFile> crashFiles();
    // Adds a part for every crash file that exists and can be read (one that cannot is left out
    // with a log line); the names of the parts added go to added. Returns the bytes added.
    static int64_t addCrashParts(FormPost& post, std::vector<UString>* added);
    // The crash files, deleted in the order log, screenshot, network log, dump.
    static void removeCrashFiles();

    MenuItemButton* wizardButton = nullptr;  // child, or null when the network wizard was done
};
