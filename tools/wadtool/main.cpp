// qelwad: the project's archive tool. "pack" builds a data archive from a folder; "list" and
// "extract" read one through the engine's own file manager, so they check what the game checks.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FileManager.h"
#include "Stream.h"
#include "TextUtils.h"
#include "WadPacker.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: qelwad pack <folder> <archive.wad>\n"
                 "       qelwad list <archive.wad>\n"
                 "       qelwad extract <archive.wad> <name> <out>\n");
    return 2;
}

int packCommand(const std::string& folder, const std::string& archive) {
    WadPacker packer;
    std::string error;
    if (!packer.pack(folder, archive, error)) {
        std::fprintf(stderr, "qelwad: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %d entries, %d compressed\n", archive.c_str(), packer.entryCount, packer.compressedCount);
    return 0;
}

// A damaged archive ends the process through the engine's fatal error (status 255).
int listCommand(const std::string& archive) {
    FileManager files;
    const UString path = utf8ToWide(archive);
    files.useWad(path);
    for (const WadEntry& entry : files.getWadContents(path))
        std::printf("%s\t%d\t%d\n", wideToUtf8(entry.name).c_str(), entry.size, entry.storedSize);
    return 0;
}

int extractCommand(const std::string& archive, const std::string& name, const std::string& outPath) {
    FileManager files;
    files.useWad(utf8ToWide(archive));
    int32_t size = 0;
    std::unique_ptr<Stream> stream(files.open(utf8ToWide(name), &size));
    std::vector<char> bytes(static_cast<size_t>(size));
    if (size > 0 && stream->read(bytes.data(), size) != size) {
        std::fprintf(stderr, "qelwad: entry '%s' cut short\n", name.c_str());
        return 1;
    }
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "qelwad: cannot write '%s'\n", outPath.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Fatal reports go to the terminal only, never to a message box.
    setenv("QEL_HEADLESS", "1", 1);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "pack") return packCommand(args[1], args[2]);
    if (args.size() == 2 && args[0] == "list") return listCommand(args[1]);
    if (args.size() == 4 && args[0] == "extract") return extractCommand(args[1], args[2], args[3]);
    return usage();
}
