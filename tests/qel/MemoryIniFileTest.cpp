// Ini files: parsing rules, typed values and their text forms, the byte-exact output, and saves
// that keep the old file when the new one cannot be written.
#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>
#include <sys/resource.h>

#include "FileManager.h"
#include "MemoryIniFile.h"
#include "Qel.h"
#include "TestSupport.h"

namespace {

// The three bytes every saved file begins with. MissingFileStartsEmpty shows that an empty file
// serializes to exactly these, and MarkAndCarriageReturnsMakeNoDifference shows that the reader
// skips them.
const std::string kBom = "\xEF\xBB\xBF";

// Wraps raw bytes for the in-memory constructor, so a test controls every byte the parser sees,
// including the leading mark and carriage returns. The length is passed explicitly rather than
// found from a terminator.
ByteBuffer bufferOf(const std::string& bytes) {
    return ByteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// The folder of the bare engine's user files, as a UString.
UString userFile(const qeltest::BareEngine& engine, const std::string& name) {
    // Plain concatenation, so name is placed directly inside the user folder. The result is
    // widened because the path constructor and getFileName work with UString.
    return utf8ToWide(engine.home().userFolder() + name);
}

// Switches LC_ALL to a locale that writes numbers with a decimal comma, for the object's life.
// When none is installed, one is built into a temporary folder with localedef.
class CommaLocale {
public:
    CommaLocale() {
        // Copied into a std::string at once, since the text setlocale returns may be overwritten
        // by the later setlocale calls below.
        const char* current = std::setlocale(LC_ALL, nullptr);
        saved = current ? current : "C";
        // The constructor records both the value and whether LOCPATH existed at all, so the
        // destructor can either restore it or unset it.
        const char* oldLocPath = std::getenv("LOCPATH");
        hadLocPath = oldLocPath != nullptr;
        if (hadLocPath) savedLocPath = oldLocPath;
        // Each candidate is tried in turn; the first one setlocale accepts is checked and ends the
        // search.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
            if (std::setlocale(LC_ALL, name) != nullptr) {
                checkComma();
                return;
            }
        // Fallback: compile the de_DE UTF-8 locale into the temporary folder. All output is
        // discarded, so a failed localedef only shows up as the setlocale below failing.
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + folder.path() + "/de_DE.UTF-8' >/dev/null 2>&1";
        // -1 means the shell itself could not run. Any other return, including a localedef
        // failure, carries on and lets setlocale decide.
        if (std::system(command.c_str()) == -1) return;
        // LOCPATH points setlocale at the freshly built locale; the destructor puts the old value
        // back or removes it.
        setenv("LOCPATH", folder.path().c_str(), 1);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) checkComma();
    }
    // Restores the saved locale and LOCPATH. The folder member is destroyed only after this body
    // has run, so the environment no longer points into it by then.
    ~CommaLocale() {
        std::setlocale(LC_ALL, saved.c_str());
        if (hadLocPath) setenv("LOCPATH", savedLocPath.c_str(), 1);
        else unsetenv("LOCPATH");
    }
    // True only when a candidate locale was set and printed 0.5 as "0,5".
    bool active() const { return bActive; }

private:
    // Probes the active locale by formatting 0.5 with one decimal through the wide printf, which
    // follows LC_NUMERIC.
    void checkComma() {
        wchar_t text[16];
        std::swprintf(text, 16, L"%.1f", 0.5);
        bActive = std::wstring(text) == L"0,5";
    }

    // Created with the object, so its path is ready when the constructor body needs it; only the
    // localedef fallback uses it.
    qeltest::TempDir folder;
    std::string saved;
    std::string savedLocPath;
    bool hadLocPath = false;
    bool bActive = false;
};

}  // namespace

TEST(MemoryIniFile, ParsesLinesByTheFormat) {
    struct Case {
        const char* name;
        std::string bytes;
        UString section;
        UString key;
        UString value;
    };
    // Worked cases: "Graphics" has no brackets, so one character is dropped from each end, giving
    // "raphic". "G" loses both ends and names the empty section. Keys before any header also land
    // in the empty section, and a repeated header [A] adds to the earlier section rather than
    // starting it over.
    const Case cases[] = {
        {"first of two equal keys counts", "[A]\nx=1\nx=2\n", L"A", L"x", L"1"},
        {"blanks around the equals sign stay", "[A]\nkey = value\n", L"A", L"key ", L" value"},
        {"further equals signs belong to the value", "[A]\na=b=c\n", L"A", L"a", L"b=c"},
        {"header without brackets loses two characters", "Graphics\nk=v\n", L"raphic", L"k", L"v"},
        {"one-character header names the empty section", "G\nk=v\n", L"", L"k", L"v"},
        {"keys before any header", "k=v\n[A]\nx=1\n", L"", L"k", L"v"},
        {"second header continues the section", "[A]\nx=1\n[B]\ny=2\n[A]\nz=3\n", L"A", L"z", L"3"},
        {"lines are trimmed", " \t[S]\t \n\tk=v  \r\n\n\n", L"S", L"k", L"v"},
        {"empty value", "[S]\nk=\n", L"S", L"k", L""},
        {"UTF-8 text", "[S]\nname=\xC3\xA9t\xC3\xA9\n", L"S", L"name", L"\u00E9t\u00E9"},
        {"no final line feed", "[S]\nk=last", L"S", L"k", L"last"},
    };
    for (const Case& c : cases) {
        // Each case gets its own object, so the sections of one case cannot leak into the next.
        MemoryIniFile ini(bufferOf(c.bytes));
        // ASSERT ends the test before getString runs, since getString is fatal for a missing key
        // (see MissingKeyIsFatal).
        ASSERT_TRUE(ini.hasKey(c.section, c.key)) << c.name;
        EXPECT_EQ(ini.getString(c.section, c.key), c.value) << c.name;
    }
}

TEST(MemoryIniFile, MarkAndCarriageReturnsMakeNoDifference) {
    // The same content as marked below, without the leading mark and the carriage returns. Equal
    // serialized bytes show that the reader drops both.
    const std::string plain = "[S]\na=1\nb=Yes\n\n[T]\nc=x=y\n";
    const std::string marked = kBom + "[S]\r\na=1\r\nb=Yes\r\n\r\n[T]\r\nc=x=y\r\n";
    MemoryIniFile one(bufferOf(plain));
    MemoryIniFile two(bufferOf(marked));
    EXPECT_EQ(one.toBytes(), two.toBytes());
    EXPECT_EQ(two.getInt(L"S", L"a"), 1);
    // "Yes" is one of the two spellings getBool reads as true.
    EXPECT_TRUE(two.getBool(L"S", L"b"));
    EXPECT_EQ(two.getString(L"T", L"c"), L"x=y");
}

TEST(MemoryIniFile, ReadsTypedValues) {
    struct Case {
        UString text;
        bool flag;
        int32_t integer;
        double number;
    };
    // getBool is case-sensitive and accepts only "Yes" and "Y". getInt and getDouble read a
    // leading number and ignore the rest: "12abc" gives 12, "1,5" stops at the comma and gives 1
    // and 1.0, and "0.50000000" is 0 as an integer.
    const Case cases[] = {
        {L"Yes", true, 0, 0.0},
        {L"Y", true, 0, 0.0},
        {L"yes", false, 0, 0.0},
        {L"No", false, 0, 0.0},
        {L"", false, 0, 0.0},
        {L"12abc", false, 12, 12.0},
        {L"-7", false, -7, -7.0},
        {L"0.50000000", false, 0, 0.5},
        {L"1,5", false, 1, 1.0},
    };
    for (const Case& c : cases) {
        // An empty buffer starts with no sections; setString creates section S and key k.
        MemoryIniFile ini(ByteBuffer{});
        ini.setString(L"S", L"k", c.text);
        EXPECT_EQ(ini.getBool(L"S", L"k"), c.flag) << wideToUtf8(c.text);
        EXPECT_EQ(ini.getInt(L"S", L"k"), c.integer) << wideToUtf8(c.text);
        EXPECT_DOUBLE_EQ(ini.getDouble(L"S", L"k"), c.number) << wideToUtf8(c.text);
    }
}

// Settings keys: a missing one is written with its default in its text form; a present one keeps
// the player's value, whatever the default says.
TEST(MemoryIniFile, SettingsWriteMissingDefaultsAndKeepThePlayersValues) {
    // Every key already has a value, so each getOrAdd call below returns the file's value and
    // ignores its default.
    MemoryIniFile ini(bufferOf("[S]\nflag=No\ncount=7\nrate=2.5\nname=Ann\n"));
    EXPECT_FALSE(ini.getOrAddBool(L"S", L"flag", true));
    EXPECT_EQ(ini.getOrAddInt(L"S", L"count", 3), 7);
    EXPECT_DOUBLE_EQ(ini.getOrAddDouble(L"S", L"rate", 0.5), 2.5);
    EXPECT_EQ(ini.getOrAddString(L"S", L"name", L"Bob"), L"Ann");

    // Section T does not exist yet, so each call returns its default and writes it. The texts
    // checked next are the written forms: "Yes", "-3", and the eight-decimal form of 0.5.
    EXPECT_TRUE(ini.getOrAddBool(L"T", L"flag", true));
    EXPECT_EQ(ini.getOrAddInt(L"T", L"count", -3), -3);
    EXPECT_DOUBLE_EQ(ini.getOrAddDouble(L"T", L"rate", 0.5), 0.5);
    EXPECT_EQ(ini.getOrAddString(L"T", L"name", L"Bob"), L"Bob");
    EXPECT_EQ(ini.getString(L"T", L"flag"), L"Yes");
    EXPECT_EQ(ini.getString(L"T", L"count"), L"-3");
    EXPECT_EQ(ini.getString(L"T", L"rate"), L"0.50000000");
    // The present value stays as the player wrote it; the default 3 never replaced it.
    EXPECT_EQ(ini.getString(L"S", L"count"), L"7");
}

// Number settings with a range: only a whole text that spells a number in the range counts; all
// else reads as the default, and writing that default back keeps the player's text.
TEST(MemoryIniFile, RangeSettingsTakeOnlyNumbersInTheirRange) {
    struct Case {
        UString text;
        int32_t integer;   // range 1 to 100, default 2
        double number;     // range 0.05 to 1.0, default 0.5
    };
    // Traces: " 1" passes after the leading blank and fits both ranges. "+100" fits the integer
    // range but lies outside 0.05 to 1.0. "1e-1" and "0.25" are not whole integers but are valid
    // doubles in range. Overflowing text, infinities, NaN, hex, a lone point, a decimal comma and
    // the 70000-character strings all fall back to the defaults.
    const Case cases[] = {
        {L"7", 7, 0.5},
        {L"0.25", 2, 0.25},
        {L" 1", 1, 1.0},
        {L"+100", 100, 0.5},
        {L"1e-1", 2, 0.1},
        {L"101", 2, 0.5},
        {L"0", 2, 0.5},
        {L"-1", 2, 0.5},
        {L"99999999999999999999", 2, 0.5},
        {L"-99999999999999999999", 2, 0.5},
        {L"1e999", 2, 0.5},
        {L"", 2, 0.5},
        {L"text", 2, 0.5},
        {L"12abc", 2, 0.5},
        {L"nan", 2, 0.5},
        {L"inf", 2, 0.5},
        {L"0x10", 2, 0.5},
        {L".", 2, 0.5},
        {L"1,5", 2, 0.5},
        {UString(70000, L'9'), 2, 0.5},
        {UString(70000, L'x'), 2, 0.5},
    };
    for (const Case& c : cases) {
        MemoryIniFile ini(ByteBuffer{});
        // Two keys with the same text, so the integer reader and the double reader are checked
        // independently.
        ini.setString(L"S", L"i", c.text);
        ini.setString(L"S", L"d", c.text);
        // Only the first 24 characters label a failure, which keeps the 70000-character cases
        // readable.
        const std::string name = wideToUtf8(c.text.substr(0, 24));
        EXPECT_EQ(ini.getOrAddInt(L"S", L"i", 2, 1, 100), c.integer) << name;
        EXPECT_DOUBLE_EQ(ini.getOrAddDouble(L"S", L"d", 0.5, 0.05, 1.0), c.number) << name;
        // What the game writes back unchanged leaves the player's text as it was.
        ini.setInt(L"S", L"i", c.integer);
        ini.setDouble(L"S", L"d", c.number);
        // When the read fell back to the default 2 from some other text, writing 2 keeps the
        // player's text. A text that was accepted, such as "+100", comes back in formatInt's form,
        // "100".
        EXPECT_EQ(ini.getString(L"S", L"i"), c.integer == 2 && c.text != L"2" ? c.text : MemoryIniFile::formatInt(c.integer))
            << name;
        // Only cases whose double read gave the default 0.5 are checked, such as "7", which is
        // outside 0.05 to 1.0. For these, the player's text must survive setDouble.
        if (c.number == 0.5) {
            EXPECT_EQ(ini.getString(L"S", L"d"), c.text) << name;
        }
    }
    // A value the game changed replaces the text; from then on it is written as any other.
    MemoryIniFile ini(bufferOf("[S]\nrate=text\n"));
    EXPECT_EQ(ini.getOrAddInt(L"S", L"rate", 2, 1, 100), 2);
    ini.setInt(L"S", L"rate", 5);
    EXPECT_EQ(ini.getString(L"S", L"rate"), L"5");
    // After a real change the fallback text is forgotten, so writing the default now writes "2"
    // instead of restoring "text".
    ini.setInt(L"S", L"rate", 2);
    EXPECT_EQ(ini.getString(L"S", L"rate"), L"2");
    // The default is taken even outside the range: -1 stands for the desktop size.
    MemoryIniFile sizes(bufferOf("[S]\nw=-1\nh=0\n"));
    // -1 lies outside 320 to 16384 but is returned because it equals the default. h=0 is out of
    // range and falls back to -1 as well.
    EXPECT_EQ(sizes.getOrAddInt(L"S", L"w", -1, 320, 16384), -1);
    EXPECT_EQ(sizes.getOrAddInt(L"S", L"h", -1, 240, 16384), -1);
    // A missing key is written with its default, as the plain readers do.
    EXPECT_EQ(sizes.getOrAddInt(L"S", L"new", 7, 1, 100), 7);
    EXPECT_EQ(sizes.getString(L"S", L"new"), L"7");
}

TEST(MemoryIniFile, WritesTypedValuesInTheirTextForms) {
    MemoryIniFile ini(ByteBuffer{});
    struct DoubleCase {
        double value;
        UString text;
    };
    // Doubles are written with exactly eight decimals: 1.234567891 rounds to 1.23456789, and 1e20
    // is written out in full with no exponent.
    const DoubleCase doubles[] = {
        {0.5, L"0.50000000"},
        {-0.125, L"-0.12500000"},
        {1.234567891, L"1.23456789"},
        {0.0, L"0.00000000"},
        {1e20, L"100000000000000000000.00000000"},
    };
    for (const DoubleCase& c : doubles) {
        // The same key is overwritten each time, so each check sees only the latest value.
        ini.setDouble(L"S", L"d", c.value);
        EXPECT_EQ(ini.getString(L"S", L"d"), c.text) << c.value;
    }
    ini.setInt(L"S", L"i", -2);
    EXPECT_EQ(ini.getString(L"S", L"i"), L"-2");
    ini.setInt(L"S", L"i", 60413);
    EXPECT_EQ(ini.getString(L"S", L"i"), L"60413");
    ini.setBool(L"S", L"b", true);
    EXPECT_EQ(ini.getString(L"S", L"b"), L"Yes");
    ini.setBool(L"S", L"b", false);
    EXPECT_EQ(ini.getString(L"S", L"b"), L"No");
}

TEST(MemoryIniFile, NumbersKeepTheDecimalPointUnderAnyLocale) {
    // Lives for the whole test, so the comma locale stays in force through both reading and
    // writing; its destructor restores the old locale.
    CommaLocale locale;
    // Skips rather than fails where no comma locale is installed and none could be built.
    if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma could be set up";
    MemoryIniFile ini(bufferOf("[Audio]\nvolume=0.75000000\n"));
    // Reading "0.75000000" under a comma locale still gives 0.75, so the parser does not follow
    // LC_NUMERIC.
    EXPECT_DOUBLE_EQ(ini.getDouble(L"Audio", L"volume"), 0.75);
    ini.setDouble(L"Audio", L"volume", 0.5);
    EXPECT_EQ(ini.getString(L"Audio", L"volume"), L"0.50000000");
    EXPECT_DOUBLE_EQ(ini.getDouble(L"Audio", L"volume"), 0.5);
}

TEST(MemoryIniFile, SavesTheExactBytes) {
    qeltest::BareEngine engine;
    struct Case {
        const char* name;
        void (*fill)(MemoryIniFile&);
        std::string bytes;
    };
    // The expected bytes show the save format. It starts with the mark, then each section as a
    // bracketed header, one key=value line per key, and a blank line after each section; with no
    // sections, only the mark is written. hasKey on a missing section creates that section, so an
    // empty [Audio] is saved. In the last case, setBool replaces the integer under the same key
    // instead of adding a line.
    const Case cases[] = {
        {"one key", [](MemoryIniFile& ini) { ini.setString(L"S", L"k", L"v"); },
         "\xEF\xBB\xBF" "[S]\nk=v\n\n"},
        {"section made by hasKey", [](MemoryIniFile& ini) { EXPECT_FALSE(ini.hasKey(L"Audio", L"volume")); },
         "\xEF\xBB\xBF" "[Audio]\n\n"},
        {"nothing at all", [](MemoryIniFile&) {}, "\xEF\xBB\xBF"},
        {"typed values and UTF-8", [](MemoryIniFile& ini) { ini.setDouble(L"\u00C9", L"x", 2.0); },
         "\xEF\xBB\xBF" "[\xC3\x89]\nx=2.00000000\n\n"},
        {"a replaced value", [](MemoryIniFile& ini) { ini.setInt(L"S", L"n", 1); ini.setBool(L"S", L"n", true); },
         "\xEF\xBB\xBF" "[S]\nn=Yes\n\n"},
    };
    for (const Case& c : cases) {
        const UString path = userFile(engine, "fixture.cfg");
        // Removes any file left by the previous case, so the path constructor starts from nothing.
        std::filesystem::remove(wideToUtf8(path));
        MemoryIniFile ini(path);
        c.fill(ini);
        EXPECT_TRUE(ini.save()) << c.name;
        // Read back as raw bytes, so the mark, the line feeds and the UTF-8 encoding of the
        // section name are all compared exactly.
        EXPECT_EQ(qeltest::readFileBytes(wideToUtf8(path)), c.bytes) << c.name;
    }
}

TEST(MemoryIniFile, ReadsBackWhatItSaved) {
    qeltest::BareEngine engine;
    const UString path = userFile(engine, "round.cfg");
    {
        MemoryIniFile ini(path);
        // The value holds an equals sign, a blank and a non-ASCII character. It reads back whole
        // because any further equals signs belong to the value.
        ini.setString(L"Graphics", L"mode", L"a=b \u20AC");
        ini.setInt(L"Graphics", L"width", 800);
        ini.setDouble(L"Audio", L"volume", 0.25);
        ini.setBool(L"Input", L"bMouse", true);
        ini.setString(L"", L"top", L"level");
        ASSERT_TRUE(ini.save());
    }
    // The flag is set only around the constructor, the one call here that reads the file, and is
    // reset at once.
    theEngine->fileManager->bForceDisk = true;
    MemoryIniFile ini(path);
    theEngine->fileManager->bForceDisk = false;
    EXPECT_EQ(ini.getString(L"Graphics", L"mode"), L"a=b \u20AC");
    EXPECT_EQ(ini.getInt(L"Graphics", L"width"), 800);
    EXPECT_DOUBLE_EQ(ini.getDouble(L"Audio", L"volume"), 0.25);
    EXPECT_TRUE(ini.getBool(L"Input", L"bMouse"));
    EXPECT_EQ(ini.getString(L"", L"top"), L"level");
    // The object keeps the exact path it was given.
    EXPECT_EQ(ini.getFileName(), path);
}

TEST(MemoryIniFile, MissingFileStartsEmpty) {
    qeltest::BareEngine engine;
    theEngine->fileManager->bForceDisk = true;
    MemoryIniFile ini(userFile(engine, "absent.cfg"));
    theEngine->fileManager->bForceDisk = false;
    // A missing file is not an error: the object starts empty and serializes to the mark alone.
    EXPECT_EQ(ini.toBytes(), kBom);
    EXPECT_FALSE(ini.hasKey(L"S", L"k"));
}

TEST(MemoryIniFile, MissingKeyIsFatal) {
    qeltest::BareEngine engine;
    // width exists but height does not. The second call names a section that does not exist at
    // all, and both calls are fatal with the key and section in the message.
    MemoryIniFile ini(bufferOf("[Graphics]\nwidth=800\n"));
    EXPECT_QEL_FATAL(ini.getString(L"Graphics", L"height"),
                     "Key 'height' could not be found in section 'Graphics'.");
    EXPECT_QEL_FATAL(ini.getInt(L"Audio", L"volume"), "Key 'volume' could not be found in section 'Audio'.");
}

TEST(MemoryIniFile, FailedSaveKeepsTheOldFile) {
    qeltest::BareEngine engine;
    const std::string folder = engine.home().userFolder();
    struct Case {
        const char* name;
        std::string target;
        bool makeFolder;
    };
    // Two ways the write can fail: the target name is taken by a folder, or the parent folder does
    // not exist.
    const Case cases[] = {
        {"target is a folder", folder + "folder.cfg", true},
        {"folder is missing", folder + "missing/x.cfg", false},
    };
    for (const Case& c : cases) {
        // create_directory turns the target name into a folder, so the save cannot replace it with
        // a file.
        if (c.makeFolder) std::filesystem::create_directory(c.target);
        MemoryIniFile ini(utf8ToWide(c.target));
        ini.setString(L"S", L"k", L"v");
        EXPECT_FALSE(ini.save()) << c.name;
        // The folder is still there after the failed save, and nothing was created for the missing
        // parent.
        EXPECT_EQ(std::filesystem::is_directory(c.target), c.makeFolder) << c.name;
    }
    // The log is read only after shutDown, and only the warning for the folder target is checked.
    engine.shutDown();
    const std::string log = qeltest::readFileBytes(folder + "KR7Vindledemo.log");
    EXPECT_NE(log.find("save(): Warning: could not save " + folder + "folder.cfg"), std::string::npos);
}

TEST(MemoryIniFile, FullDiskKeepsTheOldFile) {
    qeltest::BareEngine engine;
    const std::string target = engine.home().userFolder() + "KR7Vindledemo.hst.cfg";
    const std::string old = kBom + "[S]\nk=old\n\n";
    // The old content is written directly, so the file exists with known bytes before the save.
    qeltest::writeFileBytes(target, old);

    MemoryIniFile ini(utf8ToWide(target));
    // 4096 characters make the new content larger than the 1024-byte file size limit set below, so
    // the write must fail partway.
    ini.setString(L"S", L"k", UString(4096, L'n'));
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Going over RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignoring it makes
    // the write fail with an error instead, so save can report the failure.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    limit.rlim_cur = 1024;
    // Only the soft limit is lowered. The saved limits and the old handler are restored right
    // after save, before any assertion runs.
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool savedOk = ini.save();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(savedOk);
    // The old file is byte-for-byte unchanged.
    EXPECT_EQ(qeltest::readFileBytes(target), old);
    size_t entries = 0;
    // Counts every name containing ".tmp" in the user folder; none may remain after the failed
    // save.
    for (const auto& entry : std::filesystem::directory_iterator(engine.home().userFolder()))
        if (entry.path().filename().string().find(".tmp") != std::string::npos) ++entries;
    EXPECT_EQ(entries, 0u);
}
