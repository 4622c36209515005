// Folders and OS services over SDL and the C library; paths go out as UTF-8 and come back wide.
#include "Folders.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "FileStream.h"

UString programName;
std::vector<UString> commandLineArguments;

UString getApplicationSupportFolder() {
    const char* home = std::getenv("HOME");
    if (home == nullptr) return L".";
    // A first start may name a HOME that does not exist yet: it is made, level by level, so that
    // the log opens in the same start that writes the settings.
    const UString homeFolder = utf8ToWide(home);
    // The search starts at index 1 so a leading '/' yields no empty prefix; for "/a/b" this
    // creates "/a", and the next line creates "/a/b". Levels that already exist fail quietly.
    for (size_t slash = homeFolder.find(L'/', 1); slash != UString::npos; slash = homeFolder.find(L'/', slash + 1))
        createFolder(homeFolder.substr(0, slash));
    createFolder(homeFolder);
    UString folder = homeFolder + L"/Library";
    createFolder(folder);
    folder += L"/Application Support";
    createFolder(folder);
    return folder;
}

// Each of the three levels is created separately, because createFolder makes one level only.
UString getUserFolder() {
    UString folder = getApplicationSupportFolder();
    folder += L"/";
    folder += kMakerFolderName;
    createFolder(folder);
    folder += L"/";
    folder += kProductId;
    createFolder(folder);
    folder += L"/";
    folder += kProductVersion;
    createFolder(folder);
    return folder + L"/";
}

UString getUserFolderPath() {
    return getUserFolder();
}

void createFolder(const UString& path) {
    mkdir(wideToUtf8(path).c_str(), 0755);
}

UString getBasePath() {
    // A function-local static is initialised once, on the first call, so SDL is asked only once.
    static const UString basePath = [] {
        UString path;
        // The caller owns SDL_GetBasePath's string and frees it with SDL_free after the
        // conversion.
        if (char* sdlPath = SDL_GetBasePath()) {
            path = utf8ToWide(sdlPath);
            SDL_free(sdlPath);
        } else {
            path = getCurrentFolder();
            // "Unknown" is getCurrentFolder's failure marker, not a path.
            if (path == L"Unknown") path = L".";
        }
        // SDL ends the path with a separator; the data folder adds its own.
        while (path.size() > 1 && path.back() == L'/') path.pop_back();
        return path;
    }();
    return basePath;
}

UString getDataFolder() {
    return getBasePath() + L"/";
}

UString getPlatformName() {
    return L"OSX";
}

UString getVersionText() {
    // The empty last argument leaves the format's trailing blank at the end of the text.
    return formatString(L"%s v%s.%s %s %s", kProductId, kProductVersion, kProductPatch,
                        kProductBuildWord, L"");
}

// Opening for reading rejects folders, so a folder never counts as an existing file.
bool fileExists(const UString& path) {
    FileStream stream(path, FileStream::READ);
    return stream.open;
}

void removeFile(const UString& path) {
    std::remove(wideToUtf8(path).c_str());
}

bool readWholeFile(const UString& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    FILE* f = std::fopen(wideToUtf8(path).c_str(), "rb");
    if (!f) return false;
    uint8_t chunk[4096];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) bytes.clear();
    return !failed;
}

bool copyFile(const UString& source, const UString& destination) {
    // The destination is only touched once the source is known to be readable.
    FileStream in(source, FileStream::READ);
    if (!in.open) return false;
    FileStream out(destination, FileStream::WRITE);
    if (!out.open) return false;
    bool complete = true;
    uint8_t chunk[1024];
    // The loop runs over the size measured at open, in steps of 1,024. Example: 2,500 bytes gives
    // reads at offsets 0, 1,024 and 2,048, the last returning 452. A read that returns nothing
    // before that size is reached marks the copy incomplete.
    for (int32_t offset = 0; offset < in.size; offset += 1024) {
        const int32_t n = in.read(chunk, 1024);
        if (n <= 0) {
            complete = false;
            break;
        }
        // A failed write does not stop the loop; the result is already false, and close reports it
        // as well.
        if (!out.write(chunk, n)) complete = false;
    }
    // The destination's close is checked because buffered data may only fail to reach the disk at
    // fclose.
    if (!out.close()) complete = false;
    in.close();
    return complete;
}

UString getCurrentFolder() {
    char buffer[1024];
    if (getcwd(buffer, sizeof buffer) == nullptr) return L"Unknown";
    return utf8ToWide(buffer);
}

UString getSystemLanguageCode() {
    const char* lang = std::getenv("LANG");
    if (lang == nullptr) return UString();
    // For example, "de_DE.UTF-8" gives "de".
    return utf8ToWide(lang).substr(0, 2);
}

void fatalErrorBox(const UString& message) {
    const std::string text = wideToUtf8(message);
    std::printf("*** ERROR *** %s\n", text.c_str());
    std::fflush(stdout);
    if (std::getenv("QEL_HEADLESS") != nullptr) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", text.c_str(), nullptr);
}

void exitProcess() {
    // On POSIX the parent sees only the low eight bits, so -1 appears as status 255.
    std::exit(-1);
}

void sleepMilliseconds(uint32_t milliseconds) {
    SDL_Delay(milliseconds);
}

double getAbsoluteTime() {
    // SDL_GetTicks counts milliseconds since SDL's initialisation, so the value moves in steps of
    // 0.001.
    return SDL_GetTicks() / 1000.0;
}
