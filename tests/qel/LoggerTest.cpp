// The log file: header, line stamps, closing with the crash copy, a folder that cannot be
// written, and the last line kept when the process dies by a signal.
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Folders.h"
#include "Logger.h"
#include "Qel.h"
#include "ScopedEnv.h"
#include "TestSupport.h"

using qeltest::BareEngine;
using qeltest::readFileBytes;

namespace {

std::vector<std::string> lines(const std::string& bytes) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n') {
            out.push_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

// A logger on a clock the test sets by hand, put in place of the engine's; with `manual` off it
// reads the platform clock again.
class ManualLogger : public Logger {
public:
    double clock = 0.0;
    bool manual = true;

protected:
    double readAbsoluteTime() override { return manual ? clock : Logger::readAbsoluteTime(); }
};

ManualLogger* installManualLogger() {
    delete theEngine->logger;
    auto* logger = new ManualLogger();
    theEngine->logger = logger;
    return logger;
}

TEST(Logger, WritesBomHeaderAndStampedLines) {
    commandLineArguments = {L"-one", L"two", L"\u00e9"};
    BareEngine engine;
    ManualLogger* logger = installManualLogger();
    const std::string logPath = engine.home().userFolder() + "KR7Vindledemo.log";
    EXPECT_EQ(wideToUtf8(logger->path), logPath);

    logger->clock = logger->lastLineTime;
    logger->log(L"%s(): %s", L"test", L"first");
    // Lines within the same millisecond carry no count; a later one carries "+ms\t".
    logger->clock += 0.0019;
    logger->log(L"late");
    logger->manual = false;
    engine.shutDown();
    commandLineArguments.clear();

    const std::string bytes = readFileBytes(logPath);
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    const std::vector<std::string> all = lines(bytes.substr(3));
    ASSERT_GE(all.size(), 7u);
    EXPECT_EQ(all[0], "\tApplication: KR7Vindledemo v4.22.m 64bit ");
    EXPECT_NE(all[1].find("Current directory: "), std::string::npos);
    EXPECT_NE(all[2].find("Command-line parameter: [-one]"), std::string::npos);
    EXPECT_NE(all[3].find("Command-line parameter: [two]"), std::string::npos);
    EXPECT_NE(all[4].find("Command-line parameter: [\xC3\xA9]"), std::string::npos);
    EXPECT_NE(all[5].find("Log file: " + logPath), std::string::npos);
    EXPECT_NE(all[6].find("Log date: "), std::string::npos);
    EXPECT_NE(all[6].find(" UTC"), std::string::npos);
    EXPECT_NE(bytes.find("test(): first\n"), std::string::npos);
    EXPECT_NE(bytes.find("\n+1\tlate\n"), std::string::npos);
    // SDL's clock restarts at 0 after the engine's last step: never a wrapped count.
    EXPECT_EQ(bytes.find("+429496"), std::string::npos);
    EXPECT_NE(bytes.find("~Qel(): Done. Clean exit.\n"), std::string::npos);
    // A clean exit leaves no crash copy.
    EXPECT_FALSE(qeltest::pathExists(engine.home().userFolder() + "crash.KR7Vindledemo.log"));
}

TEST(Logger, StampsWholeMillisecondsSinceTheLineBefore) {
    BareEngine engine;
    ManualLogger* logger = installManualLogger();
    struct Case {
        double previous;   // the time of the line before, 0.0 before the first line
        double now;
        const char* stamp;
    };
    const Case cases[] = {
        {10.0, 10.0019, "+1\t"},              // truncated, never rounded up
        {10.0, 10.002, "+2\t"},
        {10.0, 10.0004, "\t"},                // the same millisecond
        {10.0, 10.0, "\t"},
        {0.001, 0.011, "+10\t"},              // clock ticks, as SDL counts them: 10 ticks are 10 ms
        {123.456, 123.465, "+9\t"},
        {2.5, 7.5, "+5000\t"},
        {10.0, 2.0, "\t"},                    // the clock started again: no wrapped count
        {0.0, 50.0, "\t"},                    // the first line of a run
        {1.0, 3000001.0, "+3000000000\t"},    // over a month, beyond a signed 32-bit count
        {1.0, 5000001.0, "+4294967295\t"},    // beyond any 32-bit count: capped
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        logger->lastLineTime = cases[i].previous;
        logger->clock = cases[i].now;
        logger->log(L"row %d", static_cast<int>(i));
        EXPECT_DOUBLE_EQ(logger->lastLineTime, cases[i].now) << "row " << i;
    }
    engine.shutDown();
    const std::string bytes = readFileBytes(engine.home().userFolder() + "KR7Vindledemo.log");
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        const std::string line = "\n" + std::string(cases[i].stamp) + "row " + std::to_string(i) + "\n";
        EXPECT_NE(bytes.find(line), std::string::npos) << "row " << i << ": expected " << cases[i].stamp;
    }
}

TEST(Logger, CloseCopiesOnceAndStopsLogging) {
    BareEngine engine;
    Logger* logger = theEngine->logger;
    logger->log(L"before close");
    logger->close();
    logger->log(L"after close");
    const std::string crash = engine.home().userFolder() + "crash.KR7Vindledemo.log";
    const std::string copy = readFileBytes(crash);
    EXPECT_EQ(copy, readFileBytes(engine.home().userFolder() + "KR7Vindledemo.log"));
    EXPECT_NE(copy.find("before close"), std::string::npos);
    EXPECT_EQ(copy.find("after close"), std::string::npos);
    // A second close makes no second copy.
    qeltest::writeFileBytes(crash, "marker");
    logger->close();
    EXPECT_EQ(readFileBytes(crash), "marker");
}

TEST(Logger, UnwritableFolderMeansNoLogAndNoFailure) {
    qeltest::TempHome home;
    // A file where the user folder's first level should be: nothing below it can be created.
    qeltest::writeFileBytes(home.path() + "/Library", "not a folder");
    Qel* engine = new Qel(QelBare{});
    EXPECT_EQ(theEngine->logger->stream, nullptr);
    theEngine->logger->log(L"dropped");
    delete engine;
    EXPECT_FALSE(qeltest::pathExists(home.userFolder() + "KR7Vindledemo.log"));
}

// A first start under a HOME that does not exist yet (two levels missing) logs from its first line.
TEST(Logger, FirstStartUnderAHomeNotYetMadeLogs) {
    qeltest::TempHome root;
    const std::string home = root.path() + "/not yet/home";
    qeltest::ScopedEnv homeVariable("HOME", home);
    Qel* engine = new Qel(QelBare{});
    ASSERT_NE(theEngine->logger->stream, nullptr);
    theEngine->logger->log(L"written");
    delete engine;
    const std::string log =
        readFileBytes(home + "/Library/Application Support/Brindlemark studios/KR7Vindledemo/4.22/KR7Vindledemo.log");
    EXPECT_NE(log.find("Application: KR7Vindledemo"), std::string::npos);
    EXPECT_NE(log.find("\twritten\n"), std::string::npos);
}

TEST(Logger, QelLogNamesTheFunction) {
    BareEngine engine;
    qelLog("caller", L"value %d of %s", 7, L"seven");
    QEL_LOG(L"percent %s", L"100%");
    engine.shutDown();
    const std::string bytes = readFileBytes(engine.home().userFolder() + "KR7Vindledemo.log");
    EXPECT_NE(bytes.find("caller(): value 7 of seven\n"), std::string::npos);
    EXPECT_NE(bytes.find("TestBody(): percent 100%\n"), std::string::npos);
}

// A process killed or crashing by a signal runs no exit code: the lines it logged must already
// be in the file. A forked child logs a line and dies at once.
TEST(Logger, LastLineSurvivesDeathBySignal) {
    BareEngine engine;
    const std::string logPath = engine.home().userFolder() + "KR7Vindledemo.log";
    const int signals[] = {SIGKILL, SIGSEGV, SIGABRT, SIGTERM};
    for (const int signal : signals) {
        const std::string last = "the last line before signal " + std::to_string(signal);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit noCore = {0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            std::signal(signal, SIG_DFL);
            theEngine->logger->log(L"%s", utf8ToWide(last).c_str());
            raise(signal);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << signal;
        const std::string bytes = readFileBytes(logPath);
        EXPECT_NE(bytes.find("\t" + last + "\n"), std::string::npos) << "signal " << signal << ", log ends: "
                                                                    << bytes.substr(bytes.size() > 200 ? bytes.size() - 200 : 0);
    }
}

}  // namespace
