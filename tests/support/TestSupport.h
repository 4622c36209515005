// Helpers shared by the test suites: a private HOME for every test that touches the user folder,
// the expectation that a statement ends the program through the fatal error routine, and a
// broadcast connect request that stays on loopback.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

// The fatal routine prints its report to standard output and exits with status -1 (255);
// death tests only see standard error, so the child sends its standard output there.
#define EXPECT_QEL_FATAL(statement, substring)                                              \
    EXPECT_EXIT(                                                                            \
        {                                                                                   \
            fflush(stdout);                                                                 \
            dup2(2, 1);                                                                     \
            statement;                                                                      \
        },                                                                                  \
        ::testing::ExitedWithCode(255), ::testing::HasSubstr(substring))

class NetAddress;
class NetHost;

namespace qeltest {

// Creates a fresh temporary folder, points HOME at it for the object's lifetime and removes the
// folder with everything in it afterwards.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& path() const { return root; }
    // The user folder the engine derives from HOME, with its trailing slash.
    std::string userFolder() const;

private:
    std::string root;
    std::string oldHome;
    bool hadHome = false;
};

// A temporary folder (not HOME) for fixtures; removed with its contents.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return root; }
    std::string file(const std::string& name) const { return root + "/" + name; }

private:
    std::string root;
};

// A bare engine (no SDL video, no static configuration) in a private HOME, for tests of
// objects and services that need theEngine. Deleting it saves the user configuration.
class BareEngine {
public:
    BareEngine();
    ~BareEngine();
    BareEngine(const BareEngine&) = delete;
    BareEngine& operator=(const BareEngine&) = delete;
    const TempHome& home() const { return tempHome; }
    // Deletes the engine now (it writes its last lines and saves its configuration).
    void shutDown();

private:
    TempHome tempHome;
    bool alive = true;
};

// The client host asks by broadcast on the server's port. Nothing leaves this machine: the
// request reaches the server from the client's own socket, as the broadcast would.
void askByBroadcast(NetHost& client, const NetAddress& server);

// The running engine's log as written so far (its stream flushed first).
std::string engineLog();

// Whole-file helpers for fixtures.
std::string readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::string& bytes);
bool pathExists(const std::string& path);

}  // namespace qeltest
