// Opening the pending web link: the link reaches the opener as one argument, untouched by any
// shell; a missing opener is ignored; an empty link opens nothing.
#include <sys/wait.h>

#include <cstdlib>

#include "GameGlobal.h"
#include "MainLoop.h"
#include "Qel.h"
#include "TestSupport.h"
#include "WebLinkOpener.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace weblinkopenertest {

namespace {

// Puts a stand-in opener that writes its arguments, one a line, into a file first on the PATH.
class FakeOpener {
public:
    FakeOpener() : oldPath(getenv("PATH") ? getenv("PATH") : "") {
        qeltest::writeFileBytes(dir.file("xdg-open"),
                                "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + output() + ".tmp\"\n"
                                "mv \"" + output() + ".tmp\" \"" + output() + "\"\n");
        chmod(dir.file("xdg-open").c_str(), 0755);
        setenv("PATH", (dir.path() + ":" + oldPath).c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", oldPath.c_str(), 1); }
    std::string output() const { return dir.file("args"); }
    // Waits at most five seconds for the opener's output.
    std::string awaitOutput() const {
        for (int i = 0; i < 500 && !qeltest::pathExists(output()); ++i) usleep(10000);
        return qeltest::readFileBytes(output());
    }
    qeltest::TempDir dir;
    std::string oldPath;
};

TEST(WebLinkOpener, PassesTheLinkAsOneArgument) {
    const char* links[] = {
        "http://example.invalid/kr7/highscoretable.php?a=1&b=2&c=3",
        "http://example.invalid/x?q=$(touch /tmp/never)&r=`id`; echo \"hi\" | cat",
        "http://example.invalid/with space/and'quote",
    };
    for (const char* link : links) {
        FakeOpener opener;
        const pid_t pid = openWebLink(utf8ToWide(link));
        ASSERT_GT(pid, 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_EQ(opener.awaitOutput(), std::string(link) + "\n") << link;
    }
}

TEST(WebLinkOpener, MissingOpenerIsIgnored) {
    qeltest::TempDir empty;
    const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", empty.path().c_str(), 1);
    const pid_t pid = openWebLink(L"http://example.invalid/");
    setenv("PATH", oldPath.c_str(), 1);
    if (pid > 0) {
        // Some C libraries report a missing program only through the child's exit status.
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 127);
    } else {
        // Others refuse at once, and the opener says so with -1.
        EXPECT_EQ(pid, -1);
    }
}

TEST(WebLinkOpener, ExitOpensThePendingLinkAfterShutdown) {
    struct Case {
        const char* link;
        bool installed;   // the opener is on the PATH
        bool opens;
    };
    const Case cases[] = {{"http://example.invalid/kr7/onlinehelp.php?x=1&y=2", true, true},
                          {"", true, false},
                          {"http://example.invalid/kr7/onlinehelp.php", false, false}};
    for (const Case& c : cases) {
        qeltest::TempHome home;
        FakeOpener opener;   // puts the old PATH back when it goes
        qeltest::TempDir nothing;
        if (!c.installed) setenv("PATH", nothing.path().c_str(), 1);
        MainLoopFactories saved = mainLoopFactories();
        mainLoopFactories().createEngine = []() { return new Qel(QelBare{}); };
        ASSERT_TRUE(createQEL());
        theApplication->pendingUrl = utf8ToWide(c.link);
        exitApplication();
        mainLoopFactories() = saved;
        EXPECT_EQ(theEngine, nullptr);
        if (c.opens) {
            EXPECT_EQ(opener.awaitOutput(), std::string(c.link) + "\n");
        } else {
            usleep(200000);
            EXPECT_FALSE(qeltest::pathExists(opener.output()));
        }
        while (waitpid(-1, nullptr, WNOHANG) > 0) {}
    }
}

}  // namespace

}  // namespace weblinkopenertest
