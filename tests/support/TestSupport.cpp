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

static std::string makeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qeltest.XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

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
