// langtool answers from the generated tables, and refuses unknown languages, names and codes
// with a message and a non-zero status.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "LangTool.h"
#include "LangToolAnswer.h"
#include "TextTables.h"

namespace {

using langtooltest::Answer;
using langtooltest::ask;

// Each case is a command line with its expected exit status and standard output. The cases give
// status 1 for a well-formed command naming an unknown row, language, index or code. They give 2
// for a missing or unknown subcommand or too few arguments.
TEST(LangTool, Answers) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
    };
    const Case cases[] = {
        {{"index", "GAMEOVER"}, 0, "1555\n"},
        {{"index", "NULL"}, 0, "0\n"},
        {{"index", "STEAM_PRESENSEMULTIPLAYER"}, 0, "1699\n"},
        {{"text", "de", "LANGUAGEISOCODE"}, 0, "de\n"},
        {{"text", "2", "2"}, 0, "de\n"},
        {{"text", "ru", "LANGUAGENAME"}, 0, "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9 \xD1\x8F\xD0\xB7\xD1\x8B\xD0\xBA\n"},
        {{"text", "fr", "THOUSANDSEPARATOR"}, 0, " \n"},
        {{"text", "en", "NULL"}, 0, "\n"},
        {{"key", "en", "1"}, 0, "Esc\n"},
        {{"key", "fr", "84"}, 0, "INCONNUE-84\n"},
        {{"key", "de", "44"}, 0, "Y\n"},
        {{"key", "en", "256"}, 0, "(1) JOYUP\n"},
        {{"key", "he", "84"}, 0, "-84\n"},
        {{"key", "en", "0"}, 0, "\n"},
        {{"index", "gameover"}, 1, ""},
        {{"index", "1700"}, 1, ""},
        {{"text", "xx", "NULL"}, 1, ""},
        {{"text", "11", "NULL"}, 1, ""},
        {{"text", "en", "NOSUCHNAME"}, 1, ""},
        {{"key", "en", "456"}, 1, ""},
        {{"key", "en", "-1"}, 1, ""},
        {{}, 2, ""},
        {{"text", "en"}, 2, ""},
        {{"frobnicate"}, 2, ""},
    };
    for (const Case& c : cases) {
        std::string command;
        // The joined arguments, printed with any failure to name the case.
        for (const std::string& a : c.args) command += a + " ";
        const Answer a = ask(c.args);
        EXPECT_EQ(a.status, c.status) << command;
        EXPECT_EQ(a.out, c.out) << command;
        // Standard error is empty exactly when the status is 0: every refusal must come with a
        // message, and a success must print none.
        EXPECT_EQ(a.err.empty(), c.status == 0) << command;
    }
}

TEST(LangTool, PendingAndDump) {
    const Answer pending = ask({"pending"});
    ASSERT_EQ(pending.status, 0);
    std::string expected;
    // One line per language in table order: ISO code, tab, pending count from the generated
    // tables.
    for (int l = 0; l < NUMLANGUAGES; ++l)
        expected += std::string(TextTables::isoCodes[l]) + "\t" + std::to_string(TextTables::pendingCounts[l]) + "\n";
    EXPECT_EQ(pending.out, expected);

    const Answer dump = ask({"dump", "el"});
    ASSERT_EQ(dump.status, 0);
    std::istringstream lines(dump.out);
    std::string line;
    int rows = 0, pendingRows = 0;
    while (std::getline(lines, line)) {
        // Each dump line must begin with its row number, counted from 0, and a tab. This way the
        // rows come in index order with none skipped.
        ASSERT_EQ(line.compare(0, std::to_string(rows).size() + 1, std::to_string(rows) + "\t"), 0) << line;
        if (line.size() >= 9 && line.compare(line.size() - 9, 9, "{pending}") == 0) ++pendingRows;
        ++rows;
    }
    EXPECT_EQ(rows, NUMSTRINGS);
    // For the counts to agree, language number 7 must be the one dumped under el.
    EXPECT_EQ(pendingRows, TextTables::pendingCounts[7]);
    EXPECT_NE(dump.out.find("\n4\tLANGUAGEREADINGORDER\tLTR\n"), std::string::npos);
}

TEST(LangTool, EscapesLikeTheDataFiles) {
    EXPECT_EQ(LangTool::escaped(L"a\\b\tc\nd"), "a\\\\b\\tc\\nd");
    EXPECT_EQ(LangTool::escaped(L"\x09  Back|x"), "\\t  Back|x");
    // Characters beyond ASCII come out as UTF-8: U+00E9 becomes the two bytes C3 A9.
    EXPECT_EQ(LangTool::escaped(L"\u00e9"), "\xC3\xA9");
}

}  // namespace
