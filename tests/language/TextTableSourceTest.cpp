// The language data checker and the table writer: what a maintainer can get wrong in the data
// files is reported with the file and the identifier, and what the build generates keeps every
// text exactly.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TextTableSource.h"
#include "TextTableWriter.h"

namespace {

// The tests assume this is 1700: N1699 is the last name and index 1700 is out of range.
const int32_t kStrings = TextTableSource::kNumStrings;

// One line "i\tNi" for every index after a comment line. Each fault case changes just one line of
// it.
std::string identifiers() {
    std::string text = "# test identifiers\n";
    for (int32_t i = 0; i < kStrings; ++i) text += std::to_string(i) + "\tN" + std::to_string(i) + "\n";
    return text;
}

// One complete file per language: "N<i>\t<iso> <i>".
std::map<std::string, std::string> completeFiles() {
    // Every language gets every identifier, with the text "<iso> <i>". A row's text therefore
    // shows its file and index, e.g. language 3, index 42 gives "it 42".
    std::map<std::string, std::string> files;
    for (int32_t l = 0; l < TextTableSource::kNumLanguages; ++l) {
        const std::string iso = TextTableSource::kIsoCodes[l];
        std::string text;
        for (int32_t i = 0; i < kStrings; ++i) text += "N" + std::to_string(i) + "\t" + iso + " " + std::to_string(i) + "\n";
        files[iso + ".tsv"] = text;
    }
    return files;
}

// Only a substring of each message is matched, so the tests depend on the stable part of a report.
bool anyErrorContains(const TextTableSource& source, const std::string& part) {
    for (const std::string& e : source.errors())
        if (e.find(part) != std::string::npos) return true;
    return false;
}

// The row strings include the tab and the newline, so "N7\tfr 7\n" cannot match inside "N77…". An
// empty replacement deletes the row. The row must be present, because with npos
// std::string::replace throws std::out_of_range.
std::string replaceRow(std::string text, const std::string& row, const std::string& with) {
    const size_t at = text.find(row);
    return text.replace(at, row.size(), with);
}

// On success the decoded UTF-32 text is compared. On failure the reason must not be empty. The
// cases refuse raw tabs, carriage returns and NUL bytes, as well as overlong, surrogate and cut
// UTF-8 sequences.
TEST(TextTableSource, DecodesFields) {
    struct Case {
        std::string field;
        bool ok;
        std::u32string text;
    };
    const Case cases[] = {
        {"", true, U""},
        {"Esc", true, U"Esc"},
        {"a\\\\b", true, U"a\\b"},
        {"a\\tb\\nc", true, U"a\tb\nc"},
        {"\x09  Back", false, U""},   // a raw tab would be a second field
        {"|%s\x1e{ffff00}", true, U"|%s\x1e{ffff00}"},
        {"\x02  Quit", true, U"\x02  Quit"},
        {"\xC3\xA9\xD7\x90\xE2\x82\xAC\xF0\x9F\x98\x80", true, U"\u00e9\u05d0\u20ac\U0001F600"},
        {"\\x", false, U""},
        {"end\\", false, U""},
        {"\xC3", false, U""},
        {"\xC0\xAF", false, U""},   // overlong
        {"\xED\xA0\x80", false, U""},   // surrogate
        {"\xFF", false, U""},
        {std::string("a\0b", 3), false, U""},
        {"a\rb", false, U""},
    };
    for (const Case& c : cases) {
        std::u32string text;
        std::string why;
        EXPECT_EQ(TextTableSource::decodeField(c.field, text, why), c.ok) << c.field;
        if (c.ok) EXPECT_EQ(text, c.text) << c.field;
        else EXPECT_FALSE(why.empty()) << c.field;
    }
}

// The result is the index of the language in kIsoCodes order (en 0, he 6, pl 10), or -1. "en-.tsv"
// and "en_keys.tsv" are refused.
TEST(TextTableSource, FilesBelongToTheirLanguage) {
    struct Case {
        std::string file;
        int32_t language;
    };
    const Case cases[] = {{"en.tsv", 0}, {"en-keys.tsv", 0}, {"en-2.tsv", 0}, {"pl.tsv", 10}, {"he-keys.tsv", 6},
                          {"identifiers.tsv", -1}, {"en.tsv.orig", -1}, {"en-.tsv", -1}, {"english.tsv", -1},
                          {"xx.tsv", -1}, {"en_keys.tsv", -1}};
    for (const Case& c : cases) EXPECT_EQ(TextTableSource::languageOfFile(c.file), c.language) << c.file;
}

TEST(TextTableSource, CompleteDataLoads) {
    TextTableSource source;
    ASSERT_TRUE(source.loadFrom(identifiers(), completeFiles()));
    EXPECT_EQ(source.names()[1699], "N1699");
    // Language 3 is "it" in the code order, so row (3, 42) is "it 42".
    EXPECT_EQ(source.row(3, 42).text, U"it 42");
}

// Each case is complete data with exactly one fault. loadFrom must fail, and some error must
// contain the expected fragment.
TEST(TextTableSource, ReportsFaultsWithFileAndIdentifier) {
    struct Case {
        const char* what;
        std::string identifiers;
        std::map<std::string, std::string> files;
        std::string report;
    };
    std::vector<Case> cases;
    {
        auto files = completeFiles();
        files["fr.tsv"] = replaceRow(files["fr.tsv"], "N77\tfr 77\n", "");
        cases.push_back({"missing row", identifiers(), files, "fr.tsv: no row for N77 (77)"});
    }
    {
        auto files = completeFiles();
        files["de.tsv"] += "NOSUCH\tx\n";
        cases.push_back({"unknown name", identifiers(), files, "unknown identifier NOSUCH"});
    }
    {
        auto files = completeFiles();
        // en-keys.tsv is named as the first holder of N5, so it is read before en.tsv.
        files["en-keys.tsv"] = "N5\tother\n";
        cases.push_back({"name in two files", identifiers(), files, "N5 given twice (first in en-keys.tsv:1)"});
    }
    {
        auto files = completeFiles();
        files["en.tsv"] = replaceRow(files["en.tsv"], "N9\ten 9\n", "N9\t{english}\n");
        cases.push_back({"english in English", identifiers(), files, "N9: {english} in the English table itself"});
    }
    {
        auto files = completeFiles();
        // N3 is the fourth line of ru.tsv after N0 to N2, which is why the report says ":4".
        files["ru.tsv"] = replaceRow(files["ru.tsv"], "N3\tru 3\n", "N3\tbad\\q\n");
        cases.push_back({"bad escape", identifiers(), files, "ru.tsv:4: N3: unknown escape"});
    }
    {
        auto files = completeFiles();
        files["pl.tsv"] = replaceRow(files["pl.tsv"], "N3\tpl 3\n", "N3 pl 3\n");
        cases.push_back({"no tab", identifiers(), files, "pl.tsv:4: expected <NAME><tab><text>"});
    }
    cases.push_back({"name twice", replaceRow(identifiers(), "5\tN5\n", "5\tN4\n"), completeFiles(), "name N4 given twice"});
    cases.push_back({"index twice", replaceRow(identifiers(), "5\tN5\n", "4\tN5\n"), completeFiles(), "index 4 given twice"});
    cases.push_back({"index missing", replaceRow(identifiers(), "5\tN5\n", ""), completeFiles(), "no identifier for index 5"});
    cases.push_back({"index too large", identifiers() + "1700\tEXTRA\n", completeFiles(), "expected <index 0..1699>"});
    cases.push_back({"lower-case name", replaceRow(identifiers(), "5\tN5\n", "5\tn5\n"), completeFiles(), "bad identifier name 'n5'"});
    // The expected message shows that an UNUSED_ name must carry its own index, so UNUSED_6 at
    // index 5 is refused.
    cases.push_back({"unused name with another index", replaceRow(identifiers(), "5\tN5\n", "5\tUNUSED_6\n"), completeFiles(),
                     "UNUSED_<its index>"});
    for (const Case& c : cases) {
        TextTableSource source;
        EXPECT_FALSE(source.loadFrom(c.identifiers, c.files)) << c.what;
        EXPECT_TRUE(anyErrorContains(source, c.report)) << c.what << ": " << (source.errors().empty() ? "" : source.errors()[0]);
    }
}

// As asserted: a pending English row resolves to its bracketed name "[N8]", and a French {english}
// row that points at it does the same. A pending French row resolves to the English text, as does
// a German {english} row. An empty Italian text stays empty. pendingCount counts only {pending}
// rows: one each in English and French, none in German.
TEST(TextTableWriter, PendingAndEnglishRowsResolve) {
    auto files = completeFiles();
    files["en.tsv"] = replaceRow(files["en.tsv"], "N8\ten 8\n", "N8\t{pending}\n");
    files["fr.tsv"] = replaceRow(files["fr.tsv"], "N8\tfr 8\n", "N8\t{english}\n");
    files["fr.tsv"] = replaceRow(files["fr.tsv"], "N7\tfr 7\n", "N7\t{pending}\n");
    files["de.tsv"] = replaceRow(files["de.tsv"], "N7\tde 7\n", "N7\t{english}\n");
    files["it.tsv"] = replaceRow(files["it.tsv"], "N6\tit 6\n", "N6\t\n");
    TextTableSource source;
    ASSERT_TRUE(source.loadFrom(identifiers(), files));
    TextTableWriter writer(source);
    EXPECT_EQ(writer.resolvedText(0, 8), U"[N8]");
    EXPECT_EQ(writer.resolvedText(1, 8), U"[N8]");
    EXPECT_EQ(writer.resolvedText(1, 7), U"en 7");
    EXPECT_EQ(writer.resolvedText(2, 7), U"en 7");
    EXPECT_EQ(writer.resolvedText(3, 6), U"");
    EXPECT_EQ(writer.pendingCount(0), 1);
    EXPECT_EQ(writer.pendingCount(1), 1);
    EXPECT_EQ(writer.pendingCount(2), 0);   // "the English text" is written, not pending
    EXPECT_TRUE(writer.isPending(1, 7));
    EXPECT_FALSE(writer.isPending(1, 8));

    const std::string ids = writer.idsHeader();
    EXPECT_NE(ids.find("TXT_N0 = 0,"), std::string::npos);
    EXPECT_NE(ids.find("TXT_N1699 = 1699,"), std::string::npos);
    EXPECT_NE(ids.find("constexpr int32_t NUMSTRINGS = 1700;"), std::string::npos);
    EXPECT_NE(ids.find("constexpr int32_t NUMLANGUAGES = 11;"), std::string::npos);
    // Equal texts are stored once: "en 7" serves English, French and German.
    const std::string tables = writer.tablesSource();
    size_t count = 0;
    for (size_t at = tables.find("L\"en 7\""); at != std::string::npos; at = tables.find("L\"en 7\"", at + 1)) ++count;
    EXPECT_EQ(count, 1u);
}

TEST(TextTableWriter, WideLiterals) {
    struct Case {
        std::u32string text;
        std::string literal;
    };
    const Case cases[] = {
        {U"", "L\"\""},
        {U"Esc", "L\"Esc\""},
        {U"a\"b\\c", "L\"a\\\"b\\\\c\""},
        {U"?" U"?=", "L\"\\?\\?=\""},
        {U"\x05", "L\"\\x5\""},
        {U"\x09  Back", "L\"\\x9  Back\""},
        {U"\u00e9a", "L\"\\xE9\" L\"a\""},   // a hex digit after an escape starts a new literal
        {U"\u00e9g", "L\"\\xE9g\""},
        {U"\U0001F600", "L\"\\x1F600\""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextTableWriter::wideLiteral(c.text), c.literal) << c.literal;
}

}  // namespace
