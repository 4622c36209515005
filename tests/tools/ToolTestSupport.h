// Helpers of the tool tests: the built tools beside the test program, one run of a tool with its
// exit status and everything it printed, and whole entries read back through the engine's archives.
#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FileManager.h"
#include "Qel.h"
#include "Stream.h"
#include "TextUtils.h"

namespace tooltest {

// The build puts the tools in the same folder as the test programs.
inline std::filesystem::path binFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

inline std::string toolPath(const std::string& tool) { return (binFolder() / tool).string(); }

// One argument for the shell, whatever characters it holds.
inline std::string shellQuote(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

struct ToolRun {
    int status = -1;      // exit status, -1 when the tool did not exit normally
    std::string output;   // standard output and error together
};

// Runs the built tool with the arguments and waits for it to end.
inline ToolRun runTool(const std::string& tool, const std::vector<std::string>& args) {
    std::string command = shellQuote(toolPath(tool));
    for (const std::string& a : args) command += " " + shellQuote(a);
    command += " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int raw = pclose(pipe);
    if (raw != -1 && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    return run;
}

// The whole of one file as the engine's file manager reads it (archives in use first).
inline std::string readEntry(const UString& name) {
    int32_t size = -1;
    std::unique_ptr<Stream> stream(theEngine->fileManager->open(name, &size));
    std::string bytes(static_cast<size_t>(size), '\0');
    if (size > 0) {
        EXPECT_EQ(stream->read(&bytes[0], size), size);
    }
    return bytes;
}

}  // namespace tooltest
