// The error-report wizard: which crash files make a report pending, the parts in their order (an
// unreadable file left out), and the whole page against a loopback server reached through
// http_proxy: Escape does nothing, NEXT posts, FINISH closes and removes the files, and without
// the network wizard the files stay.
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "ContextErrorReport.h"
#include "Folders.h"
#include "FormPost.h"
#include "KeyCodes.h"
#include "MenuItemButton.h"
#include "MenuTestSupport.h"
#include "WebServiceTestSupport.h"

namespace {

using menutest::StackHarness;

// The fixture inherits StackHarness, so tests reach engine, app, stack, frames, tapKey and click
// directly.
class ErrorReportTest : public ::testing::Test, public StackHarness {
protected:
    // Every crash file shares one base name in the user folder and differs only by extension.
    std::string crashPath(const char* ext) const {
        return engine.home().userFolder() + "crash.KR7Vindledemo." + ext;
    }
    // Writes in binary mode, replacing any earlier file. The temporary stream closes at the end of
    // the statement, so the file is complete before the next call.
    void plant(const char* ext, const std::string& bytes) { std::ofstream(crashPath(ext), std::ios::binary) << bytes; }
    bool exists(const char* ext) const {
        struct stat st{};
        return stat(crashPath(ext).c_str(), &st) == 0;
    }
    void clickItem(MenuItem* item) { click(item->getPointerTarget(0)); }
};

}  // namespace

// Only the log and the mini dump make a report pending. Each planted file is removed before the
// next case so cases do not add up.
TEST_F(ErrorReportTest, PendingOnlyWithTheLogOrTheDump) {
    struct Case { const char* ext; bool pending; };
    const Case cases[] = {{"log", true}, {"mdmp", true}, {"net", false}, {"jpg", false}};
    EXPECT_FALSE(ContextErrorReport::isReportPending()) << "no files";
    for (const Case& c : cases) {
        plant(c.ext, "x");
        EXPECT_EQ(ContextErrorReport::isReportPending(), c.pending) << c.ext;
        std::remove(crashPath(c.ext).c_str());
    }
}

TEST_F(ErrorReportTest, PartsFollowTheTableAndAnUnreadableFileIsLeftOut) {
    plant("net", "NET");
    plant("jpg", "JPEG!");
    // A directory at the log's path is found and opened but cannot be read, so addCrashParts must
    // skip it and name only the readable parts.
    mkdir(crashPath("log").c_str(), 0755);   // exists, opens, cannot be read
    FormPost post(L"127.0.0.1", L"/kr7/crashreport.php");
    std::vector<UString> added;
    // The returned count is pinned at 8 here and at 15 with all four files. The names come in a
    // fixed order: log, mini dump, screenshot, net traffic.
    EXPECT_EQ(ContextErrorReport::addCrashParts(post, &added), 8);
    EXPECT_EQ(added, (std::vector<UString>{L"crashScreenshot", L"crashNetTraffic"}));
    rmdir(crashPath("log").c_str());
    plant("log", "LOG");
    plant("mdmp", "DUMP");
    added.clear();
    FormPost all(L"127.0.0.1", L"/kr7/crashreport.php");
    EXPECT_EQ(ContextErrorReport::addCrashParts(all, &added), 15);
    EXPECT_EQ(added, (std::vector<UString>{L"crashLog", L"crashMiniDump", L"crashScreenshot", L"crashNetTraffic"}));
}

TEST_F(ErrorReportTest, NextPostsThroughTheProxyAndFinishRemovesTheFiles) {
    // The canned reply the loopback server sends. The request line checked below carries the full
    // URL, the absolute form a proxy receives.
    menutest::LoopbackWebService server("HTTP/1.0 200 OK\r\n\r\nThanks\nReport 7");
    app.configuration.bNetworkConfigured = 1;
    plant("log", "the log");
    plant("jpg", "the picture");
    ContextErrorReport* page = new ContextErrorReport();
    stack->push(page);
    frames(2);
    // With the network marked as configured, the page offers no wizard button.
    EXPECT_EQ(page->wizardButton, nullptr);
    tapKey(DIK_ESCAPE);
    frames(2);
    ASSERT_EQ(stack->getTop(), static_cast<Context*>(page)) << "Escape does nothing here";
    clickItem(page->nextButton);
    ASSERT_NE(page->formPost, nullptr);
    // Next stays disabled while the post is under way. It comes back captioned "Finish" once the
    // reply is in.
    menutest::framesUntil(*this, [&] { return !page->nextButton->bDisabled; });
    EXPECT_EQ(page->nextButton->caption, L"Finish");
    const std::string request = server.request();
    EXPECT_EQ(request.substr(0, request.find("\r\n")), "POST http://www.brindlemark.example/kr7/crashreport.php HTTP/1.0");
    const size_t log = request.find("name=\"crashLog\""), shot = request.find("name=\"crashScreenshot\"");
    ASSERT_NE(log, std::string::npos);
    ASSERT_NE(shot, std::string::npos);
    EXPECT_LT(log, shot);
    EXPECT_EQ(request.find("crashMiniDump"), std::string::npos) << "a missing file sends no part";
    EXPECT_NE(request.find("the picture"), std::string::npos);
    clickItem(page->nextButton);
    frames(2);
    EXPECT_FALSE(exists("log"));
    EXPECT_FALSE(exists("jpg"));
}

TEST_F(ErrorReportTest, WithoutTheNetworkWizardNextWaitsAndCancelKeepsTheFiles) {
    app.configuration.bNetworkConfigured = 0;
    plant("log", "the log");
    ContextErrorReport* page = new ContextErrorReport();
    stack->push(page);
    frames(2);
    EXPECT_TRUE(page->nextButton->bDisabled);
    ASSERT_NE(page->wizardButton, nullptr);
    EXPECT_FALSE(page->wizardButton->bDisabled);
    // Setting bDone closes the page without finishing. The log must survive for a later start.
    page->bDone = 1;
    frames(2);
    EXPECT_TRUE(exists("log")) << "the report waits for the next start";
}
