// The fatal sequence: report texts, standard output, log and crash copy, exit status, and the
// reports raised off the main thread, before the engine exists, or during a report.
#include <cstdlib>
#include <thread>

#include "ErrorManager.h"
#include "Qel.h"
#include "TestSupport.h"

using qeltest::BareEngine;
using qeltest::readFileBytes;

namespace {

// The fork-only death-test style keeps the parent's temporary HOME, so the parent can read the
// files the dying child left behind.
class ErrorManagerDeath : public ::testing::Test {
protected:
    // Set in SetUp so every death test in this fixture uses the fast style before EXPECT_QEL_FATAL
    // forks.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
};

TEST_F(ErrorManagerDeath, FailedAssertionReportsStatementAndLeavesCrashLog) {
    BareEngine engine;
    // The assertion sits on the next line, so its reported Line is this line plus one. Moving the
    // two apart breaks the expected text.
    const int line = __LINE__ + 1;
    EXPECT_QEL_FATAL(QEL_ASSERT(1 + 1 == 3), "*** ERROR *** Error: Assertion failed.\n Statement: 1 + 1 == 3\n"
                                             " Function: TestBody()\n File: ErrorManagerTest.cpp\n Line: " +
                                                 std::to_string(line) + "\n");
    // The child has died, and the parent reads the files it left in the temporary HOME. The crash
    // copy must match the log byte for byte and hold both the report and the forced-exit line.
    const std::string folder = engine.home().userFolder();
    const std::string crash = readFileBytes(folder + "crash.KR7Vindledemo.log");
    EXPECT_EQ(crash, readFileBytes(folder + "KR7Vindledemo.log"));
    EXPECT_NE(crash.find("error(): Error: Assertion failed.\n Statement: 1 + 1 == 3\n"), std::string::npos);
    EXPECT_NE(crash.find("error(): Forced exit.\n"), std::string::npos);
}

TEST_F(ErrorManagerDeath, PlainErrorKeepsPercentSignsLiteral) {
    BareEngine engine;
    // The text has no arguments, so %d and 100% must appear unchanged in both the printed report
    // and the crash copy.
    EXPECT_QEL_FATAL(QEL_ERROR(L"File 'save%d.dat' is 100% broken."),
                     "*** ERROR *** Error: File 'save%d.dat' is 100% broken.\n Function: TestBody()\n File: ErrorManagerTest.cpp\n");
    const std::string crash = readFileBytes(engine.home().userFolder() + "crash.KR7Vindledemo.log");
    EXPECT_NE(crash.find("File 'save%d.dat' is 100% broken."), std::string::npos);
}

TEST_F(ErrorManagerDeath, ErrorBeforeTheEngineExistsStillReportsAndExits) {
    // No BareEngine here, so theEngine is null. The report must still carry its formatted
    // arguments, value and 5, and the process must still exit.
    ASSERT_EQ(theEngine, nullptr);
    EXPECT_QEL_FATAL(ErrorManager::error(L"Early: %s %d", L"value", 5), "*** ERROR *** Early: value 5\n");
}

TEST_F(ErrorManagerDeath, ErrorOnAnotherThreadOnlyLogsPrintsAndExits) {
    BareEngine engine;
    // The report is raised on a worker thread that the child joins. The printed report must still
    // appear, and so must the crash copy with its forced-exit line.
    EXPECT_QEL_FATAL(
        {
            std::thread worker([] { ErrorManager::error(L"Mixer: %s", L"bad channel"); });
            worker.join();
        },
        "*** ERROR *** Mixer: bad channel\n");
    const std::string crash = readFileBytes(engine.home().userFolder() + "crash.KR7Vindledemo.log");
    EXPECT_NE(crash.find("error(): Mixer: bad channel\n"), std::string::npos);
    EXPECT_NE(crash.find("error(): Forced exit.\n"), std::string::npos);
}

// Registered with atexit inside the dying child, so it runs while the first report's exit is under
// way.
void failAgainAtExit() { ErrorManager::error(L"second failure"); }

TEST_F(ErrorManagerDeath, ErrorDuringAReportDoesNotRecurse) {
    // The exit of the first report runs this handler, which fails again: it must end the process
    // with the same status instead of starting the sequence over.
    EXPECT_QEL_FATAL(
        {
            atexit(failAgainAtExit);
            ErrorManager::error(L"first failure");
        },
        "*** ERROR *** first failure\n*** ERROR *** second failure\n");
}

// Carries the report text out of the fatal handler as an exception, so the test can inspect it.
struct CaughtReport {
    UString text;
};
// A fatal handler that never returns: throwing unwinds from the QEL_ERROR call site into the
// test's catch.
[[noreturn]] void throwReport(const UString& report) { throw CaughtReport{report}; }
UString seenReport;
// A fatal handler that returns normally, keeping the report in seenReport.
void noteReport(const UString& report) { seenReport = report; }

// Clears the handler however the test ends.
struct HandlerScope {
    // Installs the handler on construction and clears it on destruction, so a failing assertion
    // cannot leave it set for later tests.
    explicit HandlerScope(ErrorManager::FatalHandler handler) { ErrorManager::setFatalHandler(handler); }
    ~HandlerScope() { ErrorManager::setFatalHandler(nullptr); }
};

TEST(ErrorManager, AThrowingHandlerTurnsTheReportIntoAReturn) {
    BareEngine engine;
    HandlerScope scope(throwReport);
    // Two rounds: the second report must be handled just like the first, with no state left over
    // from the one that threw.
    for (int round = 0; round < 2; ++round) {   // the second report is no report within a report
        try {
            QEL_ERROR(L"Damaged archive x.wad: 7 bytes.");
            ADD_FAILURE() << "the report returned";
        } catch (const CaughtReport& report) {
            // find returning 0 pins the Error line and the Function line to the very start of the
            // report.
            EXPECT_EQ(report.text.find(L"Error: Damaged archive x.wad: 7 bytes.\n Function: TestBody()\n"), 0u)
                << wideToUtf8(report.text);
        }
    }
    // Because the handler threw, no crash copy is written and the log holds no Forced exit line.
    EXPECT_FALSE(qeltest::pathExists(engine.home().userFolder() + "crash.KR7Vindledemo.log"));
    EXPECT_EQ(readFileBytes(engine.home().userFolder() + "KR7Vindledemo.log").find("Forced exit."), std::string::npos);
}

// A handler that returns does not stop the fatal sequence: the process still dies and prints the
// assertion report.
TEST_F(ErrorManagerDeath, AHandlerThatReturnsLeavesTheFatalSequenceAsItWas) {
    BareEngine engine;
    EXPECT_QEL_FATAL(
        {
            ErrorManager::setFatalHandler(noteReport);
            QEL_ASSERT(2 < 1);
        },
        "*** ERROR *** Error: Assertion failed.\n Statement: 2 < 1\n");
}

TEST(ErrorManager, NamesOpenGLErrors) {
    struct Case {
        uint32_t code;
        const wchar_t* name;
    };
    const Case cases[] = {
        {0, L"GL_NO_ERROR"},           {0x500, L"GL_INVALID_ENUM"},     {0x501, L"GL_INVALID_VALUE"},
        {0x502, L"GL_INVALID_OPERATION"}, {0x503, L"GL_STACK_OVERFLOW"}, {0x504, L"GL_STACK_UNDERFLOW"},
        {0x505, L"GL_OUT_OF_MEMORY"},  {0x506, L"Unknown error."},      {0xffffffffu, L"Unknown error."},
    };
    // Any code other than 0 and 0x500 to 0x505, such as 0x506 or the largest 32-bit value, gives
    // Unknown error.
    for (const Case& c : cases) EXPECT_EQ(ErrorManager::getGLErrorName(c.code), c.name) << c.code;
}

TEST(ErrorManager, CrashImageLiesInTheUserFolder) {
    // TempHome alone, with no engine: the crash image name and path must still resolve, the path
    // being the user folder followed by the name.
    qeltest::TempHome home;
    EXPECT_EQ(ErrorManager::getCrashImageName(), L"crash.KR7Vindledemo.jpg");
    EXPECT_EQ(wideToUtf8(ErrorManager::getCrashImagePath()), home.userFolder() + "crash.KR7Vindledemo.jpg");
}

}  // namespace
