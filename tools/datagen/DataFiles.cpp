// DataFiles: plain binary streams; a write that fails anywhere reports its path.
#include "DataFiles.h"

#include <fstream>
#include <sstream>

#include "SkinDescription.h"

namespace fs = std::filesystem;

// The error from create_directories is ignored. A folder that could not be made shows as a failed
// stream, which the single check after close catches, and close flushes first so that a late write
// error counts too.
bool DataFiles::writeFile(const fs::path& path, const void* bytes, size_t count, std::string& error) {
    std::error_code code;
    fs::create_directories(path.parent_path(), code);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(count));
    out.close();
    if (!out) {
        error = "cannot write '" + path.string() + "'";
        return false;
    }
    return true;
}

// Read in binary, so line endings come back unchanged.
bool DataFiles::readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// For example, "a,,b" split on ',' gives "a", "", "b"; an empty line gives one empty field, and a
// trailing separator gives a trailing empty field.
std::vector<std::string> DataFiles::split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t at = line.find(separator, start);
        fields.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return fields;
}

bool DataFiles::endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A failed image write stops before the ini file and the record. The preload record is written
// whether withIni is set or not.
bool DataFiles::writeImage(const fs::path& path, const std::string& image, const SkinDescription& description,
                           bool withIni, std::string& error) {
    if (!writeFile(path, image.data(), image.size(), error)) return false;
    // The archive mode reads only the preload record; the ini file is what the disk mode reads,
    // and both must give the same record.
    if (withIni) {
        const std::string ini = description.toIniText();
        if (!writeFile(path.string() + ".ini", ini.data(), ini.size(), error)) return false;
    }
    const ByteBuffer record = description.toRecord();
    return writeFile(path.string() + ".ini.preload", record.data, static_cast<size_t>(record.length), error);
}
