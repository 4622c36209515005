// TextTableFiles: the language tables as they lie in the data folder. Every "<iso>.tsv" and
// "<iso>-*.tsv" of a language is read into one map from identifier name to row, and
// "identifiers.tsv", when present, gives the index order. Nothing is thrown: every fault of the
// files (a line without a tab, an unknown escape, a name twice) is kept as a problem naming the
// file and the line, so a checker can report them all at once.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "TextUtils.h"

struct TextRow {
    enum Kind { Text, English, Pending };   // a text, "{english}", "{pending}"
    Kind kind = Text;
    UString text;                            // unescaped; empty unless kind is Text
    std::string file;
    int line = 0;
};

class TextTableFiles {
public:
    using Table = std::map<std::string, TextRow>;

    // The folder of the game's tables, or the one that QEL_LANGUAGE_DATA names.
    static std::string dataFolder();
    // The language codes in language index order (0 English ... 10 Polish).
    static const std::vector<std::string>& languageCodes();

    // Reads the folder. False when the folder cannot be listed; faults of single files or lines
    // are problems, not failures.
    bool load(const std::string& folder);

    // One data line (neither a comment nor blank). False with a reason when it is malformed.
    static bool parseLine(const std::string& line, std::string& name, TextRow& row, std::string& reason);
    // Undoes the three escapes; false on a backslash followed by anything else.
    static bool unescape(const std::string& field, std::string& out);

    const Table* language(const std::string& iso) const;   // null when the language has no file
    int indexOf(const std::string& name) const;            // -1 without identifiers or unknown
    const std::string& nameAt(int index) const;            // empty beyond the identifiers
    bool hasIdentifiers() const { return !identifiers.empty(); }

    std::vector<std::string> problems;

private:
    void loadIdentifiers(const std::string& path);
    void loadLanguageFile(const std::string& iso, const std::string& path);

    std::map<std::string, Table> tables;
    std::vector<std::string> identifiers;          // by index
    std::map<std::string, int> indexByName;
};
