// Temporary folders, file helpers and a broadcast request kept on loopback, for the test suites.
#include "TestSupport.h"

#include "Logger.h"
#include "NetConnection.h"
#include "NetHost.h"
#include "Qel.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace qeltest {

namespace {

std::string makeFolderIn(const std::filesystem::path& parent) {
    std::string pattern = (parent / "qeltest.XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// Every temporary folder of a test program lies in one folder, made as the program starts and
// removed as it ends. A death test's child (the test run anew, or forked) ends without running its
// destructors, so what it made stays there; the child finds the folder in its environment and never
// removes it, as only the process that made it does.
class TempRoot {
public:
    TempRoot() {
        const char* inherited = getenv(kVariable);
        std::error_code ec;
        if (inherited && *inherited && std::filesystem::is_directory(inherited, ec)) {
            root = inherited;
            return;
        }
        root = makeFolderIn(std::filesystem::temp_directory_path());
        owner = getpid();
        setenv(kVariable, root.c_str(), 1);
    }
    ~TempRoot() {
        if (owner != getpid()) return;
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;
    const std::string& path() const { return root; }

private:
    static constexpr const char* kVariable = "QEL_TEST_TEMP_ROOT";
    std::string root;
    pid_t owner = 0;
};

const TempRoot& tempRoot() {
    static const TempRoot root;
    return root;
}

// Made before main, so that no forked death-test child is the first to make it.
const TempRoot& madeAtStart = tempRoot();

}  // namespace

static std::string makeTempFolder() { return makeFolderIn(tempRoot().path()); }

TempHome::TempHome() : root(makeTempFolder()) {
    const char* h = getenv("HOME");
    hadHome = h != nullptr;
    if (hadHome) oldHome = h;
    setenv("HOME", root.c_str(), 1);
}

TempHome::~TempHome() {
    if (hadHome) setenv("HOME", oldHome.c_str(), 1);
    else unsetenv("HOME");
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

std::string TempHome::userFolder() const {
    return root + "/Library/Application Support/Brindlemark studios/KR7Vindledemo/4.22/";
}

TempDir::TempDir() : root(makeTempFolder()) {}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

BareEngine::BareEngine() { new Qel(QelBare{}); }

BareEngine::~BareEngine() { shutDown(); }

void BareEngine::shutDown() {
    if (!alive) return;
    alive = false;
    delete theEngine;
}

std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void askByBroadcast(NetHost& client, const NetAddress& server) {
    NetConnection* own = client.connection;
    client.connection = nullptr;
    client.sendConnectRequest(NetAddress(0xFFFFFFFFu, server.getPort()));
    client.connection = own;
    if (own) own->sendRaw(&client.sendBuffer, server);
}

std::string engineLog() {
    theEngine->logger->stream->flush();
    return readFileBytes(wideToUtf8(Logger::getLogPath()));
}

bool pathExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

}  // namespace qeltest
