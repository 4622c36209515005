// Folders and OS services: the user folder under HOME or the current folder, file operations,
// the product texts, the environment's language, the fatal message and the clock.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "FileStream.h"
#include "Folders.h"
#include "ScopedEnv.h"
#include "TestSupport.h"

namespace {

// Converts a UTF-8 path to the wide UString form that the folder functions return.
UString wide(const std::string& path) { return utf8ToWide(path); }

// Returns a folder's permission bits, or -1 when the path is missing or is not a folder, so a
// plain file at the path also fails the mode check.
int folderMode(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
    return st.st_mode & 0777;
}

// Runs the body in another current folder and comes back.
class InFolder {
public:
    // Remembers the current folder before changing to path; if getcwd fails, previous stays empty
    // and the destructor does not change back.
    explicit InFolder(const std::string& path) {
        char buffer[PATH_MAX];
        if (getcwd(buffer, sizeof buffer)) previous = buffer;
        EXPECT_EQ(chdir(path.c_str()), 0);
    }
    // Changes back to the saved folder at the end of scope, so later tests run in the folder they
    // started in.
    ~InFolder() {
        if (!previous.empty()) {
            EXPECT_EQ(chdir(previous.c_str()), 0);
        }
    }

private:
    std::string previous;
};

}  // namespace

TEST(Folders, UserFolderUnderHome) {
    qeltest::TempHome home;
    // Setting the umask to 022 makes the expected 0755 mode of each new level independent of the
    // umask the test runner inherited; the old mask is restored right after the call.
    const mode_t oldMask = umask(022);
    const UString folder = getUserFolder();
    umask(oldMask);
    // The expected paths come from the temporary home, so getUserFolder must build its path from
    // HOME.
    EXPECT_EQ(folder, wide(home.userFolder()));
    EXPECT_EQ(getUserFolderPath(), folder);
    EXPECT_EQ(getApplicationSupportFolder(), wide(home.path() + "/Library/Application Support"));
    std::string level = home.path();
    // Each level from Library down to the version folder must exist as a folder with mode 0755.
    for (const char* part : {"/Library", "/Application Support", "/Brindlemark studios", "/KR7Vindledemo", "/4.22"}) {
        level += part;
        EXPECT_EQ(folderMode(level), 0755) << level;
    }
    // A second call, with every level already present, must still succeed and return the same
    // path.
    EXPECT_EQ(getUserFolder(), folder);   // existing levels are no trouble
}

TEST(Folders, UserFolderWithoutHome) {
    qeltest::TempHome home;   // restores HOME afterwards
    qeltest::TempDir cwd;
    InFolder inside(cwd.path());
    // Without HOME, the support folder falls back to "." and the vendor, product and version
    // levels are created under the current folder, with no Library level.
    unsetenv("HOME");
    EXPECT_EQ(getApplicationSupportFolder(), L".");
    EXPECT_EQ(getUserFolder(), L"./Brindlemark studios/KR7Vindledemo/4.22/");
    EXPECT_EQ(folderMode(cwd.path() + "/Brindlemark studios/KR7Vindledemo/4.22"), 0755);
    EXPECT_FALSE(qeltest::pathExists(cwd.path() + "/Library"));
}

TEST(Folders, ProductTexts) {
    EXPECT_EQ(getPlatformName(), L"OSX");
    EXPECT_EQ(getVersionText(), L"KR7Vindledemo v4.22.m 64bit ");
    EXPECT_EQ(UString(kProductId), L"KR7Vindledemo");
}

TEST(Folders, DataFolderIsTheExecutablesFolder) {
    char exe[PATH_MAX];
    // /proc/self/exe links to the running test binary; its folder without the trailing slash is
    // the expected base path, and the data folder is that path plus a slash.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    std::string folder(exe, static_cast<size_t>(n));
    folder.erase(folder.find_last_of('/'));
    EXPECT_EQ(getBasePath(), wide(folder));
    EXPECT_EQ(getDataFolder(), wide(folder + "/"));

    // Four threads call getBasePath at the same time, and each must get the same folder.
    std::vector<UString> seen(4);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = getBasePath(); });
    for (std::thread& t : threads) t.join();
    for (const UString& s : seen) EXPECT_EQ(s, wide(folder));
}

TEST(Folders, FileExistsAndRemove) {
    qeltest::TempDir dir;
    qeltest::writeFileBytes(dir.file("here"), "x");
    qeltest::writeFileBytes(dir.file("empty"), "");
    EXPECT_TRUE(fileExists(wide(dir.file("here"))));
    EXPECT_TRUE(fileExists(wide(dir.file("empty"))));
    EXPECT_FALSE(fileExists(wide(dir.file("missing"))));
    // A file inside a missing folder and a folder itself both count as absent, so fileExists
    // reports only files.
    EXPECT_FALSE(fileExists(wide(dir.file("nofolder/here"))));
    EXPECT_FALSE(fileExists(wide(dir.path())));
    removeFile(wide(dir.file("here")));
    EXPECT_FALSE(qeltest::pathExists(dir.file("here")));
    // Removing a file that does not exist is accepted quietly.
    removeFile(wide(dir.file("missing")));   // nothing to report
}

TEST(Folders, CopyFile) {
    qeltest::TempDir dir;
    std::string bytes;
    for (int i = 0; i < 2500; ++i) bytes += static_cast<char>(i * 7);
    struct Case { std::string name; std::string content; };
    // Cases of 2500, 0, exactly 2048 and 1 byte; the longer stale destination must be replaced
    // completely, which the one-byte case shows by leaving no leftover tail.
    const Case cases[] = {{"big", bytes}, {"empty", ""}, {"exact", std::string(2048, 'q')}, {"one", "z"}};
    for (const Case& c : cases) {
        qeltest::writeFileBytes(dir.file(c.name), c.content);
        qeltest::writeFileBytes(dir.file(c.name + ".copy"), "stale contents to be replaced");
        EXPECT_TRUE(copyFile(wide(dir.file(c.name)), wide(dir.file(c.name + ".copy")))) << c.name;
        EXPECT_EQ(qeltest::readFileBytes(dir.file(c.name + ".copy")), c.content) << c.name;
    }
    qeltest::writeFileBytes(dir.file("keep"), "precious");
    // A missing source makes copyFile fail without touching an existing destination or creating a
    // new one.
    EXPECT_FALSE(copyFile(wide(dir.file("missing")), wide(dir.file("keep"))));
    EXPECT_EQ(qeltest::readFileBytes(dir.file("keep")), "precious");
    EXPECT_FALSE(copyFile(wide(dir.file("missing")), wide(dir.file("never"))));
    EXPECT_FALSE(qeltest::pathExists(dir.file("never")));
    EXPECT_FALSE(copyFile(wide(dir.file("big")), wide(dir.file("nofolder/x"))));
    if (qeltest::pathExists("/dev/full")) {
        // Every write to /dev/full fails with ENOSPC, so copyFile must report the failed write.
        EXPECT_FALSE(copyFile(wide(dir.file("big")), L"/dev/full"));
    }
}

TEST(Folders, CurrentFolder) {
    qeltest::TempDir dir;
    InFolder inside(dir.path());
    char buffer[PATH_MAX];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    // getCurrentFolder must match getcwd after InFolder's chdir.
    EXPECT_EQ(getCurrentFolder(), wide(buffer));
}

TEST(Folders, SystemLanguageCode) {
    qeltest::ScopedEnv saved("LANG");
    struct Case { const char* lang; std::wstring code; };
    // The code keeps the language part of LANG: "de_DE.UTF-8" gives "de", "C" and "fr" pass
    // through whole, and an empty or unset LANG gives an empty code.
    const Case cases[] = {{"de_DE.UTF-8", L"de"}, {"C", L"C"}, {"fr", L"fr"}, {"", L""}, {nullptr, L""}};
    for (const Case& c : cases) {
        if (c.lang) setenv("LANG", c.lang, 1);
        else unsetenv("LANG");
        EXPECT_EQ(getSystemLanguageCode(), c.code) << (c.lang ? c.lang : "(unset)");
    }
}

TEST(Folders, FatalErrorBoxPrintsWhenHeadless) {
    qeltest::ScopedEnv saved("QEL_HEADLESS");
    setenv("QEL_HEADLESS", "1", 1);
    testing::internal::CaptureStdout();
    fatalErrorBox(L"Bad data in caf\u00E9.ini");
    // When headless, the message goes to stdout as UTF-8 after "*** ERROR *** ", so é appears as
    // C3 A9.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "*** ERROR *** Bad data in caf\xC3\xA9.ini\n");
}

TEST(Folders, ExitProcessEndsWithStatus255) {
    qeltest::ScopedEnv saved("QEL_HEADLESS");
    // setenv with an empty value still defines the variable, which is all the headless check looks
    // at.
    setenv("QEL_HEADLESS", "", 1);   // any value, even empty, means headless
    // exitProcess ends the process with status 255, checked in a death-test child process.
    EXPECT_EXIT(exitProcess(), testing::ExitedWithCode(255), "");
    EXPECT_QEL_FATAL(
        {
            fatalErrorBox(L"Matrix inversion failed.");
            exitProcess();
        },
        "*** ERROR *** Matrix inversion failed.");
}

TEST(Folders, ClockAndSleep) {
    const double before = getAbsoluteTime();
    sleepMilliseconds(30);
    const double after = getAbsoluteTime();
    // 0.029 instead of 0.030 leaves room for rounding in the clock's double value; the 5-second
    // bound only catches a clock that is stuck or badly wrong.
    EXPECT_GE(after - before, 0.029);
    EXPECT_LT(after - before, 5.0);
}

TEST(Folders, ProcessValuesStartEmpty) {
    // Both process globals start out empty.
    EXPECT_TRUE(programName.empty());
    EXPECT_TRUE(commandLineArguments.empty());
}
