// Folders and OS services: where the user's files and the data files live, the product's name and
// version, simple file operations on UString paths, the fatal message box, process exit, sleeping
// and the millisecond clock. Owns the program name and the command-line arguments.
#pragma once

#include <cstdint>
#include <vector>

#include "TextUtils.h"

// Product identity: the id names the configuration files and the version text carries all four.
inline constexpr const wchar_t* kProductId = L"KR7Vindledemo";
inline constexpr const wchar_t* kProductVersion = L"4.22";
inline constexpr const wchar_t* kProductPatch = L"m";
inline constexpr const wchar_t* kProductBuildWord = L"64bit";
inline constexpr const wchar_t* kMakerFolderName = L"Brindlemark studios";

// Filled by the process entry: the executable's file name and the arguments after it.
extern UString programName;
extern std::vector<UString> commandLineArguments;

// HOME/Library/Application Support/Brindlemark studios/KR7Vindledemo/4.22/ (trailing slash),
// "./Brindlemark studios/KR7Vindledemo/4.22/" without HOME; creates every missing level.
UString getUserFolder();
UString getUserFolderPath();
// HOME/Library/Application Support, created when missing (HOME itself too); "." without HOME.
UString getApplicationSupportFolder();
// One folder, mode 0755; failure (an existing folder included) is ignored.
void createFolder(const UString& path);
// The executable's folder with "/" appended.
UString getDataFolder();
// The executable's folder without a trailing slash (the current folder when SDL cannot tell);
// computed once.
UString getBasePath();
UString getPlatformName();     // "OSX": the web service expects it
UString getVersionText();      // "KR7Vindledemo v4.22.m 64bit " (ends in a blank)

bool fileExists(const UString& path);   // a file that opens for reading
void removeFile(const UString& path);
// Copies in chunks of 1,024 bytes and returns whether the copy is complete. A source that cannot
// be read leaves the destination as it was.
bool copyFile(const UString& source, const UString& destination);
// The whole file into bytes. False when it is missing or cannot be read (a folder in its place,
// a failing disk): bytes are then empty. Never throws.
bool readWholeFile(const UString& path, std::vector<uint8_t>& bytes);
UString getCurrentFolder();             // "Unknown" when it cannot be read
UString getSystemLanguageCode();        // the first two characters of LANG, or empty

// Prints "*** ERROR *** <message>" to standard output and, unless QEL_HEADLESS is set, shows the
// message in a box titled "Error" until the user closes it.
void fatalErrorBox(const UString& message);
[[noreturn]] void exitProcess();        // exit status -1
void sleepMilliseconds(uint32_t milliseconds);
double getAbsoluteTime();               // seconds since SDL's start, millisecond steps
