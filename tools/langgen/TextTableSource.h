// TextTableSource: reads the identifier list and every language's text files into memory and checks
// them: 1,700 unique names at unique indices, one row per name and language, known names only,
// well-formed UTF-8 and escapes. Every fault is collected with its file and line.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TextTableSource {
public:
    static constexpr int32_t kNumStrings = 1700;
    static constexpr int32_t kNumLanguages = 11;
    // Language index order: the file prefix of each language.
    static const char* const kIsoCodes[kNumLanguages];

    enum class RowKind { Missing, Text, English, Pending };
    struct Row {
        RowKind kind = RowKind::Missing;
        std::u32string text;   // for RowKind::Text
    };

    // Reads <dataDir>/identifiers.tsv and <dataDir>/<iso>.tsv, <dataDir>/<iso>-*.tsv.
    // Returns false when any fault was found; errors() then lists them.
    bool load(const std::string& dataDir);

    // The same from strings, for tests: files maps a file name to its bytes.
    bool loadFrom(const std::string& identifiersText, const std::map<std::string, std::string>& files);

    const std::vector<std::string>& errors() const { return faults; }
    const std::vector<std::string>& names() const { return identifierNames; }
    const Row& row(int32_t language, int32_t index) const { return rows[language][index]; }

    // Splits a data file into lines; a final line without '\n' counts, a '\r' before '\n' is dropped.
    static std::vector<std::string> splitLines(const std::string& text);
    // Which language a file name belongs to (-1: none of ours).
    static int32_t languageOfFile(const std::string& fileName);
    // Decodes one text field: UTF-8 with the escapes \\ \t \n \r. False on a bad byte or escape.
    static bool decodeField(const std::string& field, std::u32string& out, std::string& why);

private:
    void readIdentifiers(const std::string& fileName, const std::string& text);
    void readLanguageFile(int32_t language, const std::string& fileName, const std::string& text);
    void fault(const std::string& where, const std::string& what);

    std::vector<std::string> identifierNames;
    std::map<std::string, int32_t> indexOfName;
    std::vector<std::vector<Row>> rows;
    std::vector<std::vector<std::string>> rowFile;   // where each row was given, for "twice" reports
    std::vector<std::string> faults;
};
