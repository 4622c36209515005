// TextTableFiles: reading the tab-separated language tables and the identifier list.
#include "TextTableFiles.h"

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

// A file belongs to language iso when its name ends in ".tsv" and the stem before that is the code
// itself or starts with the code and a hyphen. For "en", "en.tsv" and "en-keys.tsv" match, while
// "english.tsv" and "en.tsv.orig" do not. A name that is only ".tsv" fails the size check.
bool isLanguageFile(const std::string& file, const std::string& iso) {
    const std::string suffix = ".tsv";
    if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string stem = file.substr(0, file.size() - suffix.size());
    return stem == iso || stem.compare(0, iso.size() + 1, iso + "-") == 0;
}

// ok says only whether the file could be opened. Lines are then read until getline fails, and each
// keeps every byte but the newline because the stream is binary.
std::vector<std::string> readLines(const std::string& path, bool& ok) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Only a '#' in the very first column makes a comment. A line that starts with spaces and then '#'
// is parsed as data.
bool isCommentOrBlank(const std::string& line) { return line.empty() || line[0] == '#'; }

}  // namespace

// The environment variable wins over the built-in folder whenever it is set, even when it is set
// to an empty string.
std::string TextTableFiles::dataFolder() {
    if (const char* folder = std::getenv("QEL_LANGUAGE_DATA")) return folder;
    return QEL_LANGUAGE_DATA_DIR;
}

// The position in this list is the language index, and load reads the languages in this order.
// Problems of English files therefore come before those of French ones.
const std::vector<std::string>& TextTableFiles::languageCodes() {
    static const std::vector<std::string> codes = {"en", "fr", "de", "it", "es", "ru", "he", "el", "ro", "pt", "pl"};
    return codes;
}

// Every byte other than a backslash is copied as it is. A backslash takes the next byte with it:
// "a\\tb" gives 'a', a tab and 'b'. The escapes accepted are \\, \t, \n and \r, and on failure out
// holds what was decoded so far.
bool TextTableFiles::unescape(const std::string& field, std::string& out) {
    out.clear();
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        // A backslash as the last byte has nothing to escape, so the whole field is refused.
        if (i + 1 >= field.size()) return false;
        const char next = field[++i];
        if (next == '\\') out += '\\';
        else if (next == 't') out += '\t';
        else if (next == 'n') out += '\n';
        else if (next == 'r') out += '\r';
        else return false;
    }
    return true;
}

// The line is split only at the first tab, so any later tab is part of the text. The name must be
// uppercase letters, digits or '_' and not empty. The marker rows must be exactly "{english}" or
// "{pending}", so " {english}" is ordinary text.
bool TextTableFiles::parseLine(const std::string& line, std::string& name, TextRow& row, std::string& reason) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) {
        reason = "no tab after the name";
        return false;
    }
    name = line.substr(0, tab);
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        })) {
        reason = "'" + name + "' is no identifier name";
        return false;
    }
    const std::string field = line.substr(tab + 1);
    // Clearing the text here keeps it empty for the marker rows, which return before any text is
    // set.
    row.text.clear();
    if (field == "{english}") {
        row.kind = TextRow::English;
        return true;
    }
    if (field == "{pending}") {
        row.kind = TextRow::Pending;
        return true;
    }
    row.kind = TextRow::Text;
    std::string bytes;
    if (!unescape(field, bytes)) {
        reason = "a backslash that is not \\\\, \\t or \\n";
        return false;
    }
    row.text = utf8ToWide(bytes);
    // Converting to wide and back must give the same bytes. If it does not, the row is refused, as
    // "broken \xc3" is in the tests.
    if (wideToUtf8(row.text) != bytes) {
        reason = "text that is not valid UTF-8";
        return false;
    }
    return true;
}

// The directory entries are sorted so that the files of one language are read in name order. '-'
// sorts before '.', so "en-keys.tsv" is read before "en.tsv", and its rows win any duplicate. The
// result is false only when the folder cannot be opened. "." and ".." match no language.
bool TextTableFiles::load(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    std::vector<std::string> files;
    while (dirent* entry = readdir(dir)) files.push_back(entry->d_name);
    closedir(dir);
    std::sort(files.begin(), files.end());

    // Identifiers are read before any language file, because loadLanguageFile checks row names
    // against them.
    if (std::find(files.begin(), files.end(), "identifiers.tsv") != files.end())
        loadIdentifiers(folder + "/identifiers.tsv");
    for (const std::string& iso : languageCodes())
        for (const std::string& file : files)
            if (isLanguageFile(file, iso)) loadLanguageFile(iso, folder + "/" + file);
    return true;
}

// Each data line is "<index><tab><name>". A file that cannot be opened gives no lines, so there
// are no identifiers and no problem.
void TextTableFiles::loadIdentifiers(const std::string& path) {
    bool ok = false;
    const std::vector<std::string> lines = readLines(path, ok);
    int lineNumber = 0;
    for (const std::string& line : lines) {
        ++lineNumber;
        if (isCommentOrBlank(line)) continue;
        const size_t tab = line.find('\t');
        const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
        // A tab in the first column means the index is empty.
        if (tab == std::string::npos || tab == 0) {
            problems.push_back(where + "identifier line without index and name");
            continue;
        }
        const int index = std::atoi(line.substr(0, tab).c_str());
        const std::string name = line.substr(tab + 1);
        // Indices must run 0, 1, 2, … with no gaps, because each one must equal the count stored
        // so far. After "0\tA" and "2\tB", B is reported and skipped, so the count stays 1 and
        // every later line is reported too.
        if (index != static_cast<int>(identifiers.size()) || indexByName.count(name)) {
            problems.push_back(where + "identifier '" + name + "' out of order or twice");
            continue;
        }
        identifiers.push_back(name);
        indexByName[name] = index;
    }
}

void TextTableFiles::loadLanguageFile(const std::string& iso, const std::string& path) {
    bool ok = false;
    const std::vector<std::string> lines = readLines(path, ok);
    if (!ok) {
        problems.push_back(path + ": cannot be read");
        return;
    }
    // All files of one language merge into the same table. The table appears in tables once a file
    // of the language has been opened, even if the file has no valid rows.
    Table& table = tables[iso];
    // Messages and row.file use the bare file name, without the folder.
    const std::string file = path.substr(path.find_last_of('/') + 1);
    int lineNumber = 0;
    for (const std::string& line : lines) {
        ++lineNumber;
        if (isCommentOrBlank(line)) continue;
        const std::string where = file + ":" + std::to_string(lineNumber) + ": ";
        std::string name, reason;
        TextRow row;
        row.file = file;
        row.line = lineNumber;
        if (!parseLine(line, name, row, reason)) {
            problems.push_back(where + reason);
            continue;
        }
        // This check comes before the duplicate check. So "NULL\t{english}" in en.tsv is reported
        // as {english}, even when NULL was already given.
        if (row.kind == TextRow::English && iso == "en") {
            problems.push_back(where + name + " is {english} in the English table itself");
            continue;
        }
        // Without an identifier list, any well-formed name is accepted.
        if (hasIdentifiers() && !indexByName.count(name)) {
            problems.push_back(where + "unknown identifier " + name);
            continue;
        }
        // The first row for a name stays, and the later row is reported with the file and line of
        // the first.
        const auto found = table.find(name);
        if (found != table.end()) {
            problems.push_back(where + name + " again (first in " + found->second.file + ":" +
                               std::to_string(found->second.line) + ")");
            continue;
        }
        table[name] = row;
    }
}

// The pointer refers to an element of a std::map, which later insertions do not move.
const TextTableFiles::Table* TextTableFiles::language(const std::string& iso) const {
    const auto found = tables.find(iso);
    return found == tables.end() ? nullptr : &found->second;
}

int TextTableFiles::indexOf(const std::string& name) const {
    const auto found = indexByName.find(name);
    return found == indexByName.end() ? -1 : found->second;
}

// Out of range, including negative indexes, the result is a reference to a static empty string, so
// it never dangles.
const std::string& TextTableFiles::nameAt(int index) const {
    static const std::string none;
    return index >= 0 && index < static_cast<int>(identifiers.size()) ? identifiers[index] : none;
}
