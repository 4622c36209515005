// DataFiles: the file and text chores the data generator's stages share: whole files written and
// read, table lines split, and an image staged with its skin description.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

class SkinDescription;

class DataFiles {
public:
    // Makes the folders on the way; false with "cannot write '<path>'" in error.
    static bool writeFile(const std::filesystem::path& path, const void* bytes, size_t count, std::string& error);
    // The whole file; false when it cannot be opened.
    static bool readFile(const std::string& path, std::string& text);
    // Every piece between separators, empty ones included: a line without one is one field.
    static std::vector<std::string> split(const std::string& line, char separator);
    static bool endsWith(const std::string& text, const std::string& tail);
    // The encoded image at path, then (withIni) its skin ini file and its binary preload record.
    static bool writeImage(const std::filesystem::path& path, const std::string& image,
                           const SkinDescription& description, bool withIni, std::string& error);
};
