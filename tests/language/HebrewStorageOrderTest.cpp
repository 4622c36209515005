// The stored Hebrew form, from texts written in reading order: lines last first, right-to-left
// reversal with left-to-right runs kept whole, mirrored parentheses, colour codes around their span,
// icons on the other side; faults are refused with a reason. Then the file tool around it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Folders.h"
#include "HebrewStorageOrder.h"
#include "HebrewTableWriter.h"
#include "LangTool.h"
#include "LangToolAnswer.h"
#include "TextTables.h"

namespace hebrew_storage_test {

#define OPEN L"\x1e{ffff00}"
#define CLOSE L"\x1e{000001}"

struct StorageCase {
    const char* name;
    UString reading;
    UString stored;
};

// Both forms of the texts whose stored form is given, and a few more of each kind.
const std::vector<StorageCase>& storageCases() {
    static const std::vector<StorageCase> cases = {
        // Lines come last first; the space before "|" stays with its line.
        {"CHANGELANGUAGETEXT", L"בבקשה הפעל את המשחק מחדש |ובחר את השפה שלך",
         L"ךלש הפשה תא רחבו| שדחמ קחשמה תא לעפה השקבב"},
        {"ENUMFIRINGMETHOD1DESC", L"Press the on-screen button to fire.|Fire faster by tapping manually.",
         L"Fire faster by tapping manually.|Press the on-screen button to fire."},
        {"three lines", L"אחת|שתיים|שלוש", L"שולש|םייתש|תחא"},
        // Sentence punctuation comes first in stored order.
        {"CONFIRM", L"בטוח?", L"?חוטב"},
        {"CONNECTED", L"מחובר.", L".רבוחמ"},
        {"NETMANAGERATTEMPTNORESPONSE", L"ניסיון %d : אין תגובה.", L".הבוגת ןיא : %d ןויסינ"},
        // Left-to-right runs keep their inner order.
        {"DIK_JOYBUTTON10", L"כפתור ג'ויסטיק 10", L"10 קיטסיו'ג רותפכ"},
        {"HELLO", L"שלום %s!", L"!%s םולש"},
        {"CONNECTEDTO", L"מחובר ל%s", L"%sל רבוחמ"},
        {"UNLOCKED", L"פריטים שנפתחו : %d/%d", L"%d/%d : וחתפנש םיטירפ"},
        {"LANGAMETEXT", L"שחק עם אנשים ברשת המקומית (LAN)", L"(LAN) תימוקמה תשרב םישנא םע קחש"},
        {"number fraction", L"שלב 3/10", L"3/10 בלש"},
        {"percent", L"השג 90% מהמטבעות", L"תועבטמהמ 90% גשה"},
        {"thousands", L"1,500 נקודות", L"תודוקנ 1,500"},
        {"decimals", L"קצב: 59.9 בשנייה", L"היינשב 59.9 :בצק"},
        {"sign", L"טמפרטורה -5 מעלות", L"תולעמ -5 הרוטרפמט"},
        {"Latin words", L"ברוכים הבאים ל-Vexalune Prime!", L"!Vexalune Prime-ל םיאבה םיכורב"},
        {"precision placeholder", L"ממוצע: %.1lf בשנייה", L"היינשב %.1lf :עצוממ"},
        // A number after Latin text reads with it; numbers apart, or before Latin, stay apart.
        {"Latin title with a number", L"שחק ב-Vexalune 2 עכשיו", L"וישכע Vexalune 2-ב קחש"},
        {"Latin name then a number", L"השחקן %s - 5 נקודות", L"תודוקנ %s - 5 ןקחשה"},
        {"two numbers", L"בין 5 ל 10", L"10 ל 5 ןיב"},
        // Parentheses mirror.
        {"CONTROLSINGAMEMENUHINT", L"הצג את התפריט בזמן המשחק (לא ניתן לשינוי)",
         L"(יונישל ןתינ אל) קחשמה ןמזב טירפתה תא גצה"},
        // Colour codes stay whole around their (converted) span.
        {"CUTSCENEINTRO2X17", L"מי " OPEN L"אתה" CLOSE L"?", L"?" OPEN L"התא" CLOSE L" ימ"},
        {"TIPFIRE", L"לחץ " OPEN L"%s" CLOSE L" או " OPEN L"%s" CLOSE L" כדי לירות.",
         L".תוריל ידכ " OPEN L"%s" CLOSE L" וא " OPEN L"%s" CLOSE L" ץחל"},
        // Emphasis by spaced letters.
        {"DANGERZONE", L"א ז ו ר   מ ס ו כ ן", L"ן כ ו ס מ   ר ו ז א"},
        // Lines without Hebrew: kept when they hold a letter or digit, reversed when punctuation only.
        {"DIK_RCONTROL", L"Right Control", L"Right Control"},
        {"CONTROLSEMERGENCYCOMBO", L"Ctrl+Alt+X", L"Ctrl+Alt+X"},
        {"CUTSCENEHENSOLOLEAVES43", L"...!", L"!..."},
        {"empty", L"", L""},
    };
    return cases;
}

// Stores each case's reading form (or, backwards, its stored form) and expects the other.
void expectStoredForms(const std::vector<StorageCase>& cases, bool backwards) {
    for (const StorageCase& c : cases) {
        UString result;
        std::string why;
        ASSERT_TRUE(HebrewStorageOrder::store(backwards ? c.stored : c.reading, result, why)) << c.name << ": " << why;
        EXPECT_EQ(wideToUtf8(result), wideToUtf8(backwards ? c.reading : c.stored)) << c.name;
    }
}

TEST(HebrewStorageOrder, StoresTheWorkedExamples) { expectStoredForms(storageCases(), false); }

// Without icons the conversion is its own inverse: the stored form read back gives the reading form.
TEST(HebrewStorageOrder, StoredFormConvertsBack) { expectStoredForms(storageCases(), true); }

// Changes that are not symmetric: icons change sides (one space instead of two, the arrows
// exchanged), the comma after the version number stays in the number's run, and a number before
// Latin text stays apart from it (after it, it would join it).
TEST(HebrewStorageOrder, OneWayChanges) {
    const std::vector<StorageCase> cases = {
        {"CANCEL", L"\x02  ביטול", L"לוטיב \x02"},
        {"QUIT", L"\x02  יציאה", L"האיצי \x02"},
        {"HELP", L"\r  עזרה", L"הרזע \r"},
        {"UNLOCK", L"\x0e פתח", L"חתפ \x0e"},
        {"BACK", L"\t  חזור", L"רוזח \n"},
        {"NEXT", L"הבא  \n", L"\t אבה"},
        {"English icon row kept", L"\x0b Refresh", L"\x0b Refresh"},
        {"ERRORMINVERSIONCLIENT", L"הגרסה שלך היא %.2lf, נדרשת לפחות גרסה %s.",
         L".%s הסרג תוחפל תשרדנ %.2lf, איה ךלש הסרגה"},
        {"comma after a word", L"שלום, %s", L"%s ,םולש"},
        {"number before Latin", L"גרסה 5 Vexalune", L"Vexalune 5 הסרג"},
    };
    expectStoredForms(cases, false);
}

TEST(HebrewStorageOrder, RefusesWhatCannotBeStoredFaithfully) {
    struct Case {
        const char* name;
        UString reading;
        std::string reason;   // a part of the reason given
    };
    const Case cases[] = {
        {"unclosed parenthesis", L"הצג (לא ניתן", "never closed"},
        {"stray closing parenthesis", L"הצג) לא", "closes no"},
        {"unclosed colour", L"מי " OPEN L"אתה?", "never closed"},
        {"closing code alone", L"מי אתה" CLOSE L"?", "without an opening"},
        {"colour across a line break", L"מי " OPEN L"אתה|שם" CLOSE, "line 1: a colour code is never closed"},
        {"bad colour code", L"מי \x1e{ffzz00}אתה" CLOSE, "U+001E followed by {rrggbb}"},
        {"cut colour code", L"מי \x1e{ff", "U+001E followed by {rrggbb}"},
        {"two opening codes", L"מי " OPEN L"א" OPEN L"ב" CLOSE, "before the next colour"},
    };
    for (const Case& c : cases) {
        UString stored = L"untouched";
        std::string why;
        EXPECT_FALSE(HebrewStorageOrder::store(c.reading, stored, why)) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
        EXPECT_EQ(stored, L"untouched") << c.name;
    }
}

// A whole reading file: every row from 202 on, {english} unless a test sets a row.
struct ReadingFile {
    std::vector<std::pair<std::string, std::string>> rows;
    ReadingFile() {
        for (int i = HebrewTableWriter::kFirstRow; i < NUMSTRINGS; ++i)
            rows.emplace_back(wideToUtf8(TextTables::identifierNames[i]), "{english}");
    }
    std::string& operator[](const std::string& name) {
        for (auto& row : rows)
            if (row.first == name) return row.second;
        ADD_FAILURE() << "no row " << name;
        return rows.front().second;
    }
    std::string bytes() const {
        std::string out = "# reading order\n";
        for (const auto& row : rows) out += row.first + "\t" + row.second + "\n";
        return out;
    }
};

std::string storedRow(const std::string& stored, const std::string& name) {
    const size_t at = stored.find("\n" + name + "\t");
    if (at == std::string::npos) return "(no row)";
    const size_t start = at + name.size() + 2;
    return stored.substr(start, stored.find('\n', start) - start);
}

TEST(HebrewTableWriter, ConvertsRowsAndPassesMarkersThrough) {
    ReadingFile reading;
    reading["CONFIRM"] = "בטוח?";
    reading["BACK"] = "\\t  חזור";
    reading["HELP"] = "\\r  עזרה";
    reading["LETTERBOXHINT"] = "";
    reading["HELLO"] = "{pending}";
    std::string stored;
    std::vector<std::string> faults;
    ASSERT_TRUE(HebrewTableWriter::convert(reading.bytes(), stored, faults)) << testing::PrintToString(faults);
    EXPECT_EQ(stored.substr(0, stored.find('\n')), "# תירבע: rows 202-1699.");
    const std::pair<const char*, const char*> expected[] = {
        {"CONFIRM", "?חוטב"},   {"BACK", "רוזח \\n"},        {"HELP", "הרזע \\r"},
        {"LETTERBOXHINT", ""}, {"HELLO", "{pending}"},      {"COUNTRYNONE", "{english}"},
        {"STEAM_PRESENSEMULTIPLAYER", "{english}"},
    };
    for (const auto& row : expected) EXPECT_EQ(storedRow(stored, row.first), row.second) << row.first;
}

TEST(HebrewTableWriter, RefusesBrokenReadingFiles) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string fault;
    };
    ReadingFile missing;
    const std::string missingName = missing.rows[5].first;
    missing.rows.erase(missing.rows.begin() + 5);
    ReadingFile swapped;
    std::swap(swapped.rows[10], swapped.rows[11]);
    ReadingFile twice;
    twice.rows.insert(twice.rows.begin() + 20, twice.rows[19]);
    ReadingFile cut;
    cut.rows.resize(cut.rows.size() - 3);
    ReadingFile unbalanced;
    unbalanced["CONTROLSINGAMEMENUHINT"] = "הצג (לא ניתן";
    ReadingFile badEscape;
    badEscape["CONFIRM"] = "בטוח\\q";
    const std::string keyRow = ReadingFile().bytes() + "DIK_Q\t/\n";
    const std::string unknown = ReadingFile().bytes() + "NOSUCHROW\tשלום\n";
    const std::string noTab = ReadingFile().bytes() + "CONFIRM בטוח\n";
    const Case cases[] = {
        {"row missing", missing.bytes(), ":7: expected " + missingName + " here, found " + missing.rows[5].first + " (rows missing before it)"},
        {"rows swapped", swapped.bytes(), "(out of order or given twice)"},
        {"row twice", twice.bytes(), ":22: expected " + twice.rows[21].first + " here, found " + twice.rows[20].first},
        {"file cut short", cut.bytes(), "on are missing"},
        {"unbalanced parenthesis", unbalanced.bytes(), "CONTROLSINGAMEMENUHINT: a '(' is never closed"},
        {"bad escape", badEscape.bytes(), "CONFIRM: unknown escape \\q"},
        {"key row", keyRow, "DIK_Q is a key row"},
        {"unknown identifier", unknown, "unknown identifier NOSUCHROW"},
        {"no tab", noTab, "expected <NAME><tab><text>"},
    };
    for (const Case& c : cases) {
        std::string stored = "untouched";
        std::vector<std::string> faults;
        EXPECT_FALSE(HebrewTableWriter::convert(c.bytes, stored, faults)) << c.name;
        EXPECT_EQ(stored, "untouched") << c.name;
        std::string all;
        for (const std::string& fault : faults) all += fault + "\n";
        EXPECT_NE(all.find(c.fault), std::string::npos) << c.name << ":\n" << all;
    }
}


void writeTextFile(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

std::string readTextFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(utf8ToWide(path), bytes)) return "(unreadable)";
    return std::string(bytes.begin(), bytes.end());
}

// The commands: writing leaves the stored file alone on a fault; the check names the first row
// that differs, and without a reading file passes only while rows are pending.
TEST(HebrewTableWriter, WritesAndChecksFiles) {
    char folder[] = "/tmp/hebrew_tool_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string reading = std::string(folder) + "/he.reading.tsv";
    const std::string stored = std::string(folder) + "/he.tsv";
    ReadingFile rows;
    rows["CONNECTED"] = "מחובר.";
    writeTextFile(reading, rows.bytes());

    langtooltest::Answer written = langtooltest::ask({"hebrew", reading, stored});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(storedRow(readTextFile(stored), "CONNECTED"), ".רבוחמ");
    langtooltest::Answer agrees = langtooltest::ask({"hebrew-check", reading, stored});
    EXPECT_EQ(agrees.status, 0) << agrees.err;

    // Edited by hand: the check names the row.
    std::string edited = readTextFile(stored);
    edited.replace(edited.find(".רבוחמ"), std::string(".רבוחמ").size(), "רבוחמ.");
    writeTextFile(stored, edited);
    langtooltest::Answer differs = langtooltest::ask({"hebrew-check", reading, stored});
    EXPECT_EQ(differs.status, 1);
    EXPECT_NE(differs.err.find("CONNECTED differs"), std::string::npos) << differs.err;

    // A broken reading file: nothing written.
    rows["CONNECTED"] = "(מחובר.";
    writeTextFile(reading, rows.bytes());
    langtooltest::Answer refused = langtooltest::ask({"hebrew", reading, stored});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("CONNECTED: a '(' is never closed"), std::string::npos) << refused.err;
    EXPECT_EQ(readTextFile(stored), edited);

    // No reading file yet.
    std::remove(reading.c_str());
    rows["CONNECTED"] = "{pending}";
    writeTextFile(stored, rows.bytes());
    EXPECT_EQ(langtooltest::ask({"hebrew-check", reading, stored}).status, 0);
    rows["CONNECTED"] = "x";
    writeTextFile(stored, rows.bytes());
    langtooltest::Answer unexcused = langtooltest::ask({"hebrew-check", reading, stored});
    EXPECT_EQ(unexcused.status, 1);
    EXPECT_NE(unexcused.err.find("no pending row"), std::string::npos) << unexcused.err;

    std::remove(stored.c_str());
    std::remove(folder);
}

// The checked-in stored table is what the checked-in reading file gives.
TEST(HebrewTableWriter, CheckedInTablesAgree) {
    const std::string data = QEL_LANGUAGE_DATA_DIR;
    const langtooltest::Answer check = langtooltest::ask({"hebrew-check", data + "/he.reading.tsv", data + "/he.tsv"});
    EXPECT_EQ(check.status, 0) << check.err;
    std::printf("%s", check.out.c_str());
}

#undef OPEN
#undef CLOSE

}  // namespace hebrew_storage_test
