// ContextErrorReport: the page, the upload of the crash files and their removal.
#include "ContextErrorReport.h"

#include <cstdio>

#include "ContextManager.h"
#include "ContextNetTest.h"
#include "Folders.h"
#include "FormPost.h"
#include "Global.h"
#include "Logger.h"
#include "MenuItemButton.h"
#include "MessageConsole.h"
#include "NetLogPath.h"
#include "Qel.h"
#include "ScreenParts.h"
#include "TextIds.h"
#include "WebService.h"

namespace {
// The shared stem of the crash log, dump and screenshot names in the user folder.
UString crashBase() { return UString(L"crash.") + kProductId; }

// The whole file; false when it is missing, or (logged) when it exists but cannot be read. A
// report that cannot be read is not worth a fatal error, which would only leave another report
// for the next start.
bool readCrashFile(const UString& path, std::vector<uint8_t>& bytes) {
    if (readWholeFile(path, bytes)) return true;
    // A missing file is left out silently; only a file that exists but cannot be read is logged.
    if (fileExists(path)) QEL_LOG(L"Crash file %s cannot be read; it is left out of the report.", path.c_str());
    return false;
}
}  // namespace

UString ContextErrorReport::getCrashDumpName() { return crashBase() + L".mdmp"; }
UString ContextErrorReport::getCrashDumpPath() { return getUserFolder() + getCrashDumpName(); }

// Order matters: isReportPending reads entries 0 and 1, removeCrashFiles deletes by index, and
// addCrashParts adds the parts in this order.
std::vector<ContextErrorReport::CrashFile> ContextErrorReport::crashFiles() {
    const UString folder = getUserFolder();
    return {{L"crashLog", folder + crashBase() + L".log"},
            {L"crashMiniDump", getCrashDumpPath()},
            {L"crashScreenshot", folder + crashBase() + L".jpg"},
            {L"crashNetTraffic", getNetLogFilePath()}};
}

bool ContextErrorReport::isReportPending() {
    const std::vector<CrashFile> files = crashFiles();
    // Only the log or the dump makes a report pending; a screenshot or network log on its own does
    // not.
    return fileExists(files[0].path) || fileExists(files[1].path);
}

int64_t ContextErrorReport::addCrashParts(FormPost& post, std::vector<UString>* added) {
    int64_t total = 0;
    for (const CrashFile& f : crashFiles()) {
        std::vector<uint8_t> bytes;
        if (!readCrashFile(f.path, bytes)) continue;
        // Each part is named by partName and carries the file path as its file name; the size is
        // passed as an int.
        post.addFormField(f.partName, f.path, bytes.data(), static_cast<int>(bytes.size()));
        // The total counts only files that were read, so a missing file adds 0.
        total += static_cast<int64_t>(bytes.size());
        if (added) added->push_back(f.partName);
    }
    return total;
}

void ContextErrorReport::removeCrashFiles() {
    const std::vector<CrashFile> files = crashFiles();
    // The dump is deleted last, so it still marks a report pending while the screenshot and the
    // network log are being removed.
    for (size_t i : {0u, 2u, 3u, 1u}) removeFile(files[i].path);
}

ContextErrorReport::ContextErrorReport() : UploadScreen(TXT_ERRORREPORTTITLE, true) {
    // The screen cannot be left with Escape.
    bCloseOnEscape = 0;
    // The wizard button exists only while the network is not configured, at the bottom of the
    // screen.
    const bool wizardDone = theApplication && theApplication->configuration.bNetworkConfigured;
    if (!wizardDone) {
        wizardButton = new MenuItemButton(ScreenParts::text(TXT_NETWORKWIZARDDOTS), L"", 0.0f,
                                          static_cast<float>(-edgeY), 0.0f);
        addItem(wizardButton, false);
    }
    for (int32_t id : {TXT_ERRORREPORTINTRO1, TXT_ERRORREPORTINTRO2, TXT_ERRORREPORTINTRO3})
        console->addMessage(ScreenParts::text(id));
    if (!wizardDone) {
        console->addMessage(L"");
        console->addMessage(ScreenParts::text(TXT_ERRORREPORTWIZARD1));
        console->addMessage(ScreenParts::text(TXT_ERRORREPORTWIZARD2));
    }
}

// Files are deleted only once the network is configured; leaving earlier keeps them, so the report
// comes back at the next start.
ContextErrorReport::~ContextErrorReport() {
    if (theApplication && theApplication->configuration.bNetworkConfigured) removeCrashFiles();
}

void ContextErrorReport::activate(bool bFirst) {
    MenuScreen::activate(bFirst);
    const bool wizardDone = theApplication && theApplication->configuration.bNetworkConfigured;
    // Before an upload is started, NEXT is enabled only once the network wizard has been run.
    if (!formPost) nextButton->bDisabled = wizardDone ? 0 : 1;
    // On coming back from the network wizard the button greys out.
    if (wizardButton) wizardButton->bDisabled = wizardDone ? 1 : 0;
}

void ContextErrorReport::tickContents(double total, double dt) {
    MenuScreen::tickContents(total, dt);
    pollUpload();
    ContextManager* stack = theApplication ? theApplication->contextManager : nullptr;
    if (wizardButton && wizardButton->takeClicked() && stack) stack->push(new ContextNetTest());
    if (!nextButton->takeClicked()) return;
    // Once an upload exists, a second click on NEXT ends the screen.
    if (formPost) {
        bDone = 1;
        return;
    }
    FormPost* post = new FormPost(WebService::host(), L"/kr7/crashreport.php");
    post->addStandardFields();
    std::vector<UString> added;
    const int64_t bytes = addCrashParts(*post, &added);
    // Outside release mode each added part is listed on the console.
    if (!theEngine->bReleaseMode)
        for (const UString& part : added) console->addMessage(L"DEBUG: Adding " + part);
    // The byte count is shown as a 32-bit value.
    const UString amount = Global::formatInteger(static_cast<int32_t>(bytes));
    console->addMessage(formatString(ScreenParts::text(TXT_ERRORREPORTUPLOADING).c_str(), amount.c_str()));
    console->addMessage(ScreenParts::text(TXT_ERRORREPORTPLEASEWAIT));
    // From here on, pollUpload on each tick follows the post.
    startUpload(post);
}
