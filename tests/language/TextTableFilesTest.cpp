// TextTableFiles on small folders made by the test: the row forms, the escapes, the faults it
// reports with file and line, and which files belong to which language.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "TextTableFiles.h"

#include "TestSupport.h"

namespace {

// Language files in a temporary folder, removed with it.
class TempFolder : public qeltest::TempDir {
public:
    void write(const std::string& name, const std::string& content) { qeltest::writeFileBytes(file(name), content); }
};

// Kind and text are compared only for accepted lines. For a rejected line, only the return value
// and the reason are shown.
TEST(TextTableFiles, ParsesRowForms) {
    struct Case { std::string line; bool ok; TextRow::Kind kind; UString text; };
    const Case cases[] = {
        {"HELLO\tHello, %s!", true, TextRow::Text, L"Hello, %s!"},
        {"NULL\t", true, TextRow::Text, L""},
        {"BACK\t\\t  Back", true, TextRow::Text, L"\t  Back"},
        {"NEXT\tNext  \\n", true, TextRow::Text, L"Next  \n"},
        {"DIK_BACKSLASH\t\\\\", true, TextRow::Text, L"\\"},
        {"LANGUAGENAME\tFran\xc3\xa7" "ais", true, TextRow::Text, L"Fran\u00e7ais"},
        {"OK\t{english}", true, TextRow::English, L""},
        {"OK\t{pending}", true, TextRow::Pending, L""},
        {"OK\t {english}", true, TextRow::Text, L" {english}"},     // only the whole field is special
        {"TAB\ta\tb", true, TextRow::Text, L"a\tb"},                 // a raw tab after the first is text
        {"NOTAB text", false, TextRow::Text, L""},
        {"lower\ttext", false, TextRow::Text, L""},
        {"\ttext", false, TextRow::Text, L""},
        {"BAD\tC:\\path", false, TextRow::Text, L""},               // "\p" is no escape
        {"CUT\tends in \\", false, TextRow::Text, L""},
        {"UTF\tbroken \xc3", false, TextRow::Text, L""},
    };
    for (const Case& c : cases) {
        std::string name, reason;
        TextRow row;
        EXPECT_EQ(TextTableFiles::parseLine(c.line, name, row, reason), c.ok) << c.line << " " << reason;
        if (!c.ok) continue;
        EXPECT_EQ(row.kind, c.kind) << c.line;
        EXPECT_EQ(row.text, c.text) << c.line;
    }
}

// Without identifiers.tsv, any name is accepted. en.tsv and en-keys.tsv merge into one table of 3
// rows: DIK_ESCAPE, YES and NO. "english.tsv" and "en.tsv.orig" are skipped.
TEST(TextTableFiles, ReadsEveryFileOfALanguageAndReportsFaults) {
    TempFolder folder;
    folder.write("en.tsv", "# comment\n\nYES\tYes\nNO\tNo\n");
    folder.write("en-keys.tsv", "DIK_ESCAPE\tEsc\nYES\tYes again\n");
    folder.write("fr.tsv", "YES\tOui\nNO\t{english}\nOK\t{pending}\nbroken line\n");
    folder.write("english.tsv", "YES\tnot a language file\n");
    folder.write("en.tsv.orig", "YES\tnot a language file\n");
    TextTableFiles files;
    ASSERT_TRUE(files.load(folder.path()));
    ASSERT_NE(files.language("en"), nullptr);
    EXPECT_EQ(files.language("en")->size(), 3u);
    EXPECT_EQ(files.language("en")->at("YES").text, L"Yes again");   // "en-keys.tsv" sorts first
    EXPECT_EQ(files.language("fr")->at("NO").kind, TextRow::English);
    EXPECT_EQ(files.language("de"), nullptr);
    ASSERT_EQ(files.problems.size(), 2u);
    EXPECT_NE(files.problems[0].find("en.tsv:3: YES again (first in en-keys.tsv:2)"), std::string::npos)
        << files.problems[0];
    // fr.tsv:4 is "broken line", which has no tab. It is reported after the English problem
    // because languages are read in code order.
    EXPECT_NE(files.problems[1].find("fr.tsv:4:"), std::string::npos) << files.problems[1];
}

// The identifier list accepts only NULL (0) and LANGUAGENAME (1). nameAt(2) is past the end, so it
// gives the empty string.
TEST(TextTableFiles, IdentifiersGiveOrderAndRejectUnknownNames) {
    TempFolder folder;
    folder.write("identifiers.tsv", "0\tNULL\n1\tLANGUAGENAME\n");
    folder.write("en.tsv", "NULL\t\nLANGUAGENAME\tEnglish\nNOSUCHNAME\tx\nNULL\t{english}\n");
    TextTableFiles files;
    ASSERT_TRUE(files.load(folder.path()));
    EXPECT_EQ(files.indexOf("LANGUAGENAME"), 1);
    EXPECT_EQ(files.nameAt(0), "NULL");
    EXPECT_EQ(files.nameAt(2), "");
    ASSERT_EQ(files.problems.size(), 2u);
    EXPECT_NE(files.problems[0].find("unknown identifier NOSUCHNAME"), std::string::npos) << files.problems[0];
    // The second NULL is reported for {english} in English, not as a duplicate, because that check
    // runs first.
    EXPECT_NE(files.problems[1].find("{english} in the English table"), std::string::npos) << files.problems[1];
}

// opendir fails, so load returns false before any problem is recorded.
TEST(TextTableFiles, MissingFolderIsNotLoaded) {
    TextTableFiles files;
    EXPECT_FALSE(files.load("/nonexistent/language/data"));
}

}  // namespace
