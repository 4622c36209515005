// The checker run as a whole over a small folder of flawed tables: each planted fault must come
// out as a failure naming its row, and a sound folder must pass. The checker runs in a child
// process of this test binary, pointed at the folder through QEL_LANGUAGE_DATA.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

// Language files in a temporary folder, removed with it.
class FixtureFolder : public qeltest::TempDir {
public:
    void write(const std::string& name, const std::string& content) { qeltest::writeFileBytes(file(name), content); }
};

struct CheckerRun {
    int status = -1;
    std::string output;
};

// The fixture folders name their own complete languages (none unless given).
CheckerRun runChecker(const std::string& folder, const std::string& complete = "") {
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    CheckerRun run;
    if (length <= 0) return run;
    // The child runs every check over the folder, whatever share of the tests this process runs.
    const std::string command = "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX QEL_LANGUAGE_DATA='" + folder +
                                "' QEL_COMPLETE_LANGUAGES='" + complete + "' '" +
                                std::string(self, length) +
                                "' --gtest_filter='LanguageTables.*' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t got = 0;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

const char* const kEnglish =
    "HELLO\tHello, %s!\n"
    "UNLOCKED\tUnlocked: %d/%d\n"
    "CHANGELANGUAGETEXT\tPlease restart the game|and select your new language.\n"
    "BACK\t\\t  Back\n"
    "YES\tYes\n"
    "NO\tNo\n"
    "LETTERBOX\tLetterbox\n"
    "NULL\t\n"
    "TIPCHAT\tPress \x1e{ffff00}%s\x1e{000001} to chat with other players.\n"
    "MEDALWAVE90COINSHINT\tAwarded for 90% coin collection in a single wave\n"
    "OPTIONSDOTS\tOptions...\n"
    "COUNTRYAF\tAfghanistan\n"
    "COUNTRYAL\tAlbania\n";

TEST(LanguageTableChecker, PassesSoundTables) {
    FixtureFolder folder;
    folder.write("en.tsv", kEnglish);
    folder.write("fr.tsv",
                 "HELLO\tBonjour, %s\xc2\xa0!\n"
                 "UNLOCKED\tD\xc3\xa9" "bloqu\xc3\xa9: %d/%d\n"
                 "CHANGELANGUAGETEXT\tRelancer le jeu|et s\xc3\xa9lectionner la nouvelle langue.\n"
                 "BACK\t\\t  Retour\n"
                 "YES\tOui\n"
                 "NO\tNon\n"
                 "LETTERBOX\t{english}\n"
                 "OPTIONSDOTS\t{pending}\n"
                 "NULL\t\n"
                 "TIPCHAT\tAppuyez sur \x1e{ffff00}%s\x1e{000001} pour discuter.\n");
    const CheckerRun run = runChecker(folder.path());
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(LanguageTableChecker, ReportsEveryPlantedFault) {
    FixtureFolder folder;
    folder.write("en.tsv", std::string(kEnglish) +
                               "COUNTRYDZ\tAlgeria\n"
                               "COUNTRYAS\tAaland\n");             // sorts before Algeria, stands after it
    folder.write("de.tsv",
                 "HELLO\tHallo %d!\n"                               // conversion kind changed
                 "UNLOCKED\tfreigeschaltet: %d/%d \n"               // trailing blank
                 "CHANGELANGUAGETEXT\tBitte starte das Spiel neu und w\xc3\xa4hle die Sprache.\n"   // "|" lost
                 "BACK\tZur\xc3\xbc" "ck\n"                         // icon lost
                 "YES\tJa \xe2\x80\x9e\xc5\x82\xe2\x80\x9c\n"       // U+0142 is not in code page 1252
                 "NO\t\n"                                           // empty where English is not
                 "LETTERBOX\tBriefkasten\n"                         // must stay English
                 "TIPCHAT\tDr\xc3\xbc" "cke \x1e{ffff00}%s, um zu chatten.\n"   // highlight left open
                 "MEDALWAVE90COINSHINT\tF\xc3\xbcr 90%s der M\xc3\xbcnzen\n"    // a stray conversion
                 "NULL\tnichts\n");                                 // filled where every language is empty
    folder.write("de-2.tsv", "OPTIONSDOTS\tEinstellungen...\n");
    folder.write("de-3.tsv", "OPTIONSDOTS\tOptionen...\n");     // a name in two files
    const CheckerRun run = runChecker(folder.path());
    EXPECT_NE(run.status, 0);
    const char* const expected[] = {
        "de HELLO",           "de UNLOCKED",  "de CHANGELANGUAGETEXT", "de BACK",    "de YES",
        "de NO",              "de LETTERBOX", "de TIPCHAT",            "highlight left open",
        "de MEDALWAVE90COINSHINT", "de NULL", "OPTIONSDOTS again",     "COUNTRYAS",
    };
    for (const char* text : expected) EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
}

TEST(LanguageTableChecker, ACompleteLanguageHoldsNoPendingRow) {
    FixtureFolder folder;
    folder.write("identifiers.tsv", "0\tNULL\n1\tYES\n2\tNO\n3\tAPPLY\n");   // English lacks APPLY: not complete
    folder.write("en.tsv", "NULL\t\nYES\tYes\nNO\tNo\n");
    folder.write("fr.tsv", "NULL\t\nYES\tOui\nNO\t{pending}\n");
    const CheckerRun open = runChecker(folder.path());
    EXPECT_EQ(open.status, 0) << "a pending row is allowed while French is not complete\n" << open.output;
    const CheckerRun run = runChecker(folder.path(), "fr");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("fr NO (fr.tsv:3) is pending"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("fr APPLY is missing"), std::string::npos) << run.output;
}

TEST(LanguageTableChecker, HoldsLinesToTheirGroupsLongest) {
    FixtureFolder folder;
    folder.write("identifiers.tsv", "0\tCONFIRM\n1\tYES\n2\tSTOP\n3\tGAMEPLAY\n4\tGAMEPLAYHINT\n5\tDEVICE_TOUCHSCREEN\n");
    folder.write("en.tsv",
                 "CONFIRM\tAre you sure?\n"                               // 13, the longest common word
                 "YES\tYes, absolutely\n"                                 // 15: too long for a button
                 "STOP\tStop.\n"
                 "GAMEPLAY\tGameplay\n"
                 "GAMEPLAYHINT\tA hint may be longer than a label: up to fifty-nine letters\n"   // 59, the longest option hint
                 "DEVICE_TOUCHSCREEN\tTouchscreen\n");
    const CheckerRun run = runChecker(folder.path());
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("en YES (en.tsv:2) in common words"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("en GAMEPLAYHINT"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("en CONFIRM"), std::string::npos) << run.output;
}

}  // namespace
