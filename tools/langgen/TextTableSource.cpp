// TextTableSource: parsing and checking of the language data files.
#include "TextTableSource.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <sstream>

// Index 0, "en", is the table that loadFrom checks for {english} rows.
const char* const TextTableSource::kIsoCodes[kNumLanguages] = {"en", "fr", "de", "it", "es", "ru",
                                                                "he", "el", "ro", "pt", "pl"};

namespace {

// The file is read in binary mode, so a '\r' reaches splitLines, which strips it itself.
bool readWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// Accepts only uppercase ASCII letters, digits and '_'. A leading digit is allowed.
bool isValidName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Accepts at most six plain digits, so v stays below 1,000,000 and cannot overflow. There is no
// sign and no spaces. The caller checks the upper bound.
bool parseIndex(const std::string& s, int32_t& out) {
    if (s.empty() || s.size() > 6) return false;
    int32_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

}  // namespace

// "a\nb\n" gives {"a", "b"}, because the loop stops when start reaches the end. "a\n\nb" keeps an
// empty middle line, and an empty text gives no lines.
std::vector<std::string> TextTableSource::splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// "fr.tsv" gives 1 and "fr-menus.tsv" gives 1. "fr-.tsv" (7 characters, not more than 2 + 5) gives
// -1, because a part must sit between the hyphen and ".tsv".
int32_t TextTableSource::languageOfFile(const std::string& fileName) {
    for (int32_t l = 0; l < kNumLanguages; ++l) {
        const std::string iso = kIsoCodes[l];
        if (fileName == iso + ".tsv") return l;
        if (fileName.size() > iso.size() + 5 && fileName.compare(0, iso.size() + 1, iso + "-") == 0 &&
            fileName.compare(fileName.size() - 4, 4, ".tsv") == 0)
            return l;
    }
    return -1;
}

bool TextTableSource::decodeField(const std::string& field, std::u32string& out, std::string& why) {
    out.clear();
    size_t i = 0;
    while (i < field.size()) {
        const unsigned char b = static_cast<unsigned char>(field[i]);
        // Only the four escapes listed are taken. A lone backslash at the end is an error rather
        // than a literal.
        if (b == '\\') {
            if (i + 1 >= field.size()) {
                why = "backslash at the end of the text";
                return false;
            }
            const char e = field[i + 1];
            if (e == '\\') out += U'\\';
            else if (e == 't') out += U'\t';
            else if (e == 'n') out += U'\n';
            else if (e == 'r') out += U'\r';
            else {
                why = std::string("unknown escape \\") + e;
                return false;
            }
            i += 2;
            continue;
        }
        char32_t c = 0;
        size_t len = 0;
        // The lead byte gives the sequence length and its own payload bits. Continuation bytes
        // (10xxxxxx) are not valid lead bytes.
        if (b < 0x80) { c = b; len = 1; }
        else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; len = 2; }
        else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; len = 3; }
        else if ((b & 0xF8) == 0xF0) { c = b & 0x07; len = 4; }
        else {
            why = "invalid UTF-8";
            return false;
        }
        if (i + len > field.size()) {
            why = "cut UTF-8 sequence";
            return false;
        }
        for (size_t k = 1; k < len; ++k) {
            const unsigned char cb = static_cast<unsigned char>(field[i + k]);
            if ((cb & 0xC0) != 0x80) {
                why = "invalid UTF-8";
                return false;
            }
            // Each continuation byte adds six bits. For example, C3 A9 gives (0x03 << 6) | 0x29 =
            // 0xE9.
            c = (c << 6) | (cb & 0x3F);
        }
        // kMin is indexed by length and rejects overlong forms: C0 80 decodes to 0, which is below
        // 0x80. Surrogates and values past U+10FFFF are also rejected.
        static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            why = "invalid UTF-8";
            return false;
        }
        // A second tab in the field lands here, because only the first tab splits name from text.
        // The same holds for a bare '\r' inside a line.
        if (c == 0 || c == U'\t' || c == U'\n' || c == U'\r') {
            why = "raw control character (write a tab as \\t, a newline as \\n, a carriage return as \\r)";
            return false;
        }
        out += c;
        i += len;
    }
    return true;
}

void TextTableSource::fault(const std::string& where, const std::string& what) {
    faults.push_back(where + ": " + what);
}

// Missing identifiers stop at once. An unreadable language file is recorded, and the others are
// still read.
bool TextTableSource::load(const std::string& dataDir) {
    std::string identifiers;
    if (!readWholeFile(dataDir + "/identifiers.tsv", identifiers)) {
        faults.push_back(dataDir + "/identifiers.tsv: cannot be read");
        return false;
    }
    std::map<std::string, std::string> files;
    if (DIR* dir = opendir(dataDir.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (languageOfFile(name) < 0) continue;
            std::string bytes;
            if (!readWholeFile(dataDir + "/" + name, bytes)) {
                faults.push_back(dataDir + "/" + name + ": cannot be read");
                continue;
            }
            files[name] = bytes;
        }
        closedir(dir);
    }
    // Any read fault recorded above makes loadFrom return right after the identifiers, because it
    // stops whenever faults is non-empty. If the folder cannot be opened, files is empty and every
    // row is reported as missing.
    return loadFrom(identifiers, files) && faults.empty();
}

bool TextTableSource::loadFrom(const std::string& identifiersText, const std::map<std::string, std::string>& files) {
    // Every table is sized to the full language × string grid, so later indexing needs no bounds
    // check, and every row starts Missing.
    identifierNames.assign(kNumStrings, std::string());
    indexOfName.clear();
    rows.assign(kNumLanguages, std::vector<Row>(kNumStrings));
    rowFile.assign(kNumLanguages, std::vector<std::string>(kNumStrings));
    readIdentifiers("identifiers.tsv", identifiersText);
    // Language files are read only against a complete identifier list, so their names can be
    // resolved.
    if (!faults.empty()) return false;
    // Files in name order, so reports come out the same on every machine.
    for (const auto& file : files) {
        // std::map iterates in key order, so "fr-menus.tsv" is read before "fr.tsv".
        const int32_t language = languageOfFile(file.first);
        if (language >= 0) readLanguageFile(language, file.first, file.second);
    }
    for (int32_t l = 0; l < kNumLanguages; ++l)
        for (int32_t i = 0; i < kNumStrings; ++i) {
            // A row still missing after all files is reported against the language's main file
            // name, even when that language's rows are spread over <iso>-*.tsv files.
            if (rows[l][i].kind != RowKind::Missing) continue;
            fault(std::string(kIsoCodes[l]) + ".tsv", "no row for " + identifierNames[i] + " (" + std::to_string(i) + ")");
        }
    // "The English text" of an English row means nothing.
    for (int32_t i = 0; i < kNumStrings; ++i)
        if (rows[0][i].kind == RowKind::English)
            fault(rowFile[0][i], identifierNames[i] + ": {english} in the English table itself");
    return faults.empty();
}

void TextTableSource::readIdentifiers(const std::string& fileName, const std::string& text) {
    const std::vector<std::string> lines = splitLines(text);
    std::vector<bool> seen(kNumStrings, false);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const std::string where = fileName + ":" + std::to_string(n + 1);
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        int32_t index = -1;
        // parseIndex already rules out negatives. "1700\tFOO" fails here because 1700 equals
        // kNumStrings.
        if (tab == std::string::npos || !parseIndex(line.substr(0, tab), index) || index >= kNumStrings) {
            fault(where, "expected <index 0..1699><tab><NAME>");
            continue;
        }
        // The name is everything after the first tab, so a second tab makes the name invalid.
        const std::string name = line.substr(tab + 1);
        if (!isValidName(name)) {
            fault(where, "bad identifier name '" + name + "'");
            continue;
        }
        // "12\tUNUSED_12" is accepted, while "12\tUNUSED_7" is rejected.
        const bool unusedName = name.compare(0, 7, "UNUSED_") == 0;
        if (unusedName && name != "UNUSED_" + std::to_string(index)) {
            fault(where, "a name starting with UNUSED_ must be UNUSED_<its index>");
            continue;
        }
        // On a duplicate index or name, the first line wins and later ones only add faults.
        if (seen[index]) {
            fault(where, "index " + std::to_string(index) + " given twice");
            continue;
        }
        if (indexOfName.count(name)) {
            fault(where, "name " + name + " given twice");
            continue;
        }
        seen[index] = true;
        identifierNames[index] = name;
        indexOfName[name] = index;
    }
    // After a run without faults, every entry of identifierNames is filled.
    for (int32_t i = 0; i < kNumStrings; ++i)
        if (!seen[i]) fault(fileName, "no identifier for index " + std::to_string(i));
}

void TextTableSource::readLanguageFile(int32_t language, const std::string& fileName, const std::string& text) {
    const std::vector<std::string> lines = splitLines(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const std::string where = fileName + ":" + std::to_string(n + 1);
        // Only a '#' in the first column marks a comment. An indented one is parsed as a row.
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            fault(where, "expected <NAME><tab><text>");
            continue;
        }
        const std::string name = line.substr(0, tab);
        const std::string field = line.substr(tab + 1);
        const auto found = indexOfName.find(name);
        if (found == indexOfName.end()) {
            fault(where, "unknown identifier " + name);
            continue;
        }
        const int32_t index = found->second;
        // The duplicate check covers every file of the same language, because rows is kept per
        // language rather than per file.
        if (rows[language][index].kind != RowKind::Missing) {
            fault(where, name + " given twice (first in " + rowFile[language][index] + ")");
            continue;
        }
        Row row;
        // The markers must match the whole field exactly. "{english} " with a trailing space is
        // decoded as literal text.
        if (field == "{english}") row.kind = RowKind::English;
        else if (field == "{pending}") row.kind = RowKind::Pending;
        else {
            std::string why;
            if (!decodeField(field, row.text, why)) {
                fault(where, name + ": " + why);
                continue;
            }
            row.kind = RowKind::Text;
        }
        rows[language][index] = row;
        // The "file:line" kept here is what the "given twice" and English-table reports name.
        rowFile[language][index] = where;
    }
}
