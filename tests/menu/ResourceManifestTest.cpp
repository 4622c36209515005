// The loader's manifest against itself and against the data generator's table: 328 steps in the
// right places, unique names, sound groups that find exactly their members, every file made by
// the generator in the right archive with the right kind and at least the skins the game relies
// on, and no generated file that nothing registers.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ResourceManifest.h"
#include "TextUtils.h"

namespace {

using Kind = ManifestStep::Kind;

// One row of the generator's table: the archive a file goes into, its path, its kind, and how many
// skins it has.
struct TableRow {
    std::string archive, file, kind;
    // A row without a usable skin column counts as one skin.
    int32_t skins = 1;
};

// The generator's table, by file name.
std::map<std::string, TableRow> readTable() {
    std::map<std::string, TableRow> rows;
    // QEL_DATA_TABLE is the table's path. If the file cannot be opened the map stays empty, and
    // the size check in the generator test fails.
    std::ifstream in(QEL_DATA_TABLE);
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and lines beginning with '#' are skipped.
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '\t')) f.push_back(cell);
        // Rows with fewer than nine tab-separated cells are skipped.
        if (f.size() < 9) continue;
        TableRow row{f[0], f[1], f[2], 1};
        const size_t x = f[7].find('x');
        // A column-7 value such as "4x2" gives 4 × 2 = 8 skins. "-" or a value without 'x' keeps
        // 1, and std::stoi throws on a side that is not a number.
        if (f[7] != "-" && x != std::string::npos) row.skins = std::stoi(f[7].substr(0, x)) * std::stoi(f[7].substr(x + 1));
        // Rows are keyed by file, so a later row for the same file replaces an earlier one.
        rows[row.file] = row;
    }
    return rows;
}

// Every resource in registration order: steps, each followed by its riders.
std::vector<ManifestStep> everything() {
    std::vector<ManifestStep> all;
    const std::vector<ManifestStep>& steps = ResourceManifest::steps();
    // Each step k is followed by every rider whose step field equals k, in the riders' own order.
    for (size_t k = 0; k < steps.size(); ++k) {
        all.push_back(steps[k]);
        for (const ManifestExtra& e : ResourceManifest::extras())
            if (e.step == static_cast<int32_t>(k)) all.push_back(e.resource);
    }
    return all;
}

// The five kinds that register a resource under a name. Steps of other kinds are left out of the
// name and file checks.
bool registers(const ManifestStep& s) {
    return s.kind == Kind::Music || s.kind == Kind::Texture || s.kind == Kind::LanguageTexture ||
           s.kind == Kind::Sound || s.kind == Kind::SoundGroup;
}

}  // namespace

TEST(ResourceManifest, StepsStandWhereTheLoaderExpectsThem) {
    const std::vector<ManifestStep>& steps = ResourceManifest::steps();
    ASSERT_EQ(steps.size(), static_cast<size_t>(ResourceManifest::kStepCount));
    struct Case { int32_t step; Kind kind; const wchar_t* name; };
    const Case cases[] = {
        {0, Kind::Nothing, nullptr},           {1, Kind::Music, L"musicMenu"},
        {2, Kind::Settings, nullptr},          {3, Kind::PlayMenuMusic, nullptr},
        {4, Kind::Music, L"musicTheme"},       {13, Kind::Music, L"soundSuspense"},
        {14, Kind::Texture, L"bmstudios"},     {15, Kind::LanguageTexture, L"languageFlags"},
        {151, Kind::Texture, L"hud-touchscreen"}, {152, Kind::Sound, L"silence"},
        {166, Kind::SoundGroup, L"explosionMetals"}, {314, Kind::Sound, L"whistle"},
        {315, Kind::Language, nullptr},        {316, Kind::SetLanguage, nullptr},
        {317, Kind::FontPages, nullptr},       {321, Kind::FontPages, nullptr},
        {322, Kind::Font, nullptr},            {326, Kind::Font, nullptr},
        {327, Kind::Finish, nullptr},
    };
    for (const Case& c : cases) {
        const ManifestStep& s = steps[static_cast<size_t>(c.step)];
        EXPECT_EQ(static_cast<int>(s.kind), static_cast<int>(c.kind)) << "step " << c.step;
        if (c.name) {
            EXPECT_EQ(UString(s.name ? s.name : L""), UString(c.name)) << "step " << c.step;
        }
    }
    EXPECT_EQ(ResourceManifest::kLanguageStep, 315);
    // Font-page steps and font steps each count 0..4 in turn: 317 and 322 have 0, 321 and 326 have
    // 4.
    for (int32_t k = 317; k <= 326; ++k) EXPECT_EQ(steps[static_cast<size_t>(k)].count, (k - 317) % 5) << "step " << k;
    // Riders ride in registering steps only, in step order.
    int32_t last = 0;
    for (const ManifestExtra& e : ResourceManifest::extras()) {
        ASSERT_GE(e.step, 4) << wideToUtf8(e.resource.name);
        ASSERT_LE(e.step, 314) << wideToUtf8(e.resource.name);
        EXPECT_GE(e.step, last) << wideToUtf8(e.resource.name);
        last = e.step;
        EXPECT_TRUE(registers(ResourceManifest::steps()[static_cast<size_t>(e.step)]));
    }
}

// Every registered name, riders included, appears once, and each sound group is named after its
// file with an 's' added.
TEST(ResourceManifest, NamesAreUniqueAndGroupsFindExactlyTheirMembers) {
    // Seeded with seven names that the manifest must not register itself.
    std::set<UString> seen = {L"gui-game-progressBar", L"mousePointer", L"fontTiny", L"fontSmall",
                              L"fontSmallOutline", L"fontMedium", L"fontLarge"};
    int32_t groups = 0;
    for (const ManifestStep& s : everything()) {
        if (!registers(s)) continue;
        if (s.kind == Kind::SoundGroup) {
            ++groups;
            EXPECT_EQ(UString(s.name), UString(s.file) + L"s") << "a group is named after its members";
            int32_t members = 0;
            while (seen.count(UString(s.file) + utf8ToWide(std::to_string(members + 1)))) ++members;
            EXPECT_EQ(members, s.count) << wideToUtf8(s.name);
            EXPECT_GT(members, 0) << wideToUtf8(s.name);
        }
        // insert() returns false on a repeat, which flags a name registered twice.
        EXPECT_TRUE(seen.insert(s.name).second) << "registered twice: " << wideToUtf8(s.name);
    }
    EXPECT_EQ(groups, 13);
}

// Names that other code looks up must be registered.
TEST(ResourceManifest, TheNamesOtherPartsLookUpAreRegistered) {
    std::set<UString> names;
    for (const ManifestStep& s : everything())
        if (registers(s)) names.insert(s.name);
    for (const wchar_t* name : {L"starfieldRed", L"starfieldGreen", L"starfieldCyan", L"musicWin", L"musicGameRetro",
                                L"supernova", L"supernovaPlanet", L"supernovaBlast", L"bossEggCity", L"droidHead",
                                L"invaderAliens", L"ironchefProjectiles", L"appleCore", L"gui-invisible", L"sputnik"})
        EXPECT_TRUE(names.count(name)) << wideToUtf8(name);
}

TEST(ResourceManifest, TheGeneratorMakesEveryFileInItsArchiveWithEnoughSkins) {
    const std::map<std::string, TableRow> table = readTable();
    // Stops the test when the table is missing or unreadable, since an empty map would otherwise
    // turn every check below into a missing-row failure.
    ASSERT_GT(table.size(), 300u) << QEL_DATA_TABLE;
    std::map<UString, int32_t> skinsOf;
    // Two files registered outside the manifest are counted as used, so the last loop does not
    // report them.
    std::set<std::string> used = {"vindle-edition/gfx/gui/game/progressbar.tga", "gfx/gui/game/mousepointer.tga"};
    for (const ManifestStep& s : everything()) {
        // Groups are skipped because their file is only the prefix of their members' names.
        if (!registers(s) || s.kind == Kind::SoundGroup) continue;
        const std::string file = wideToUtf8(s.file);
        used.insert(file);
        const auto row = table.find(file);
        if (row == table.end()) {
            ADD_FAILURE() << "no row makes " << file << " (" << wideToUtf8(s.name) << ")";
            continue;
        }
        // Textures and language textures are both "image" rows.
        const char* kind = s.kind == Kind::Music ? "music" : s.kind == Kind::Sound ? "sound" : "image";
        EXPECT_EQ(row->second.kind, kind) << file;
        // Language textures go into their own archive, and every other file into the main one.
        EXPECT_EQ(row->second.archive, s.kind == Kind::LanguageTexture ? "KR7Vindledemo.dat.language.v2" : "KR7Vindledemo.dat")
            << file;
        skinsOf[s.name] = row->second.skins;
    }
    // The skins the game's code counts on.
    struct Case { const wchar_t* name; int32_t skins; };
    const Case cases[] = {
        {L"languageFlags", 15}, {L"hud", 4},          {L"hud-touchscreen", 5}, {L"gui-game-button", 3},
        {L"gui-game-editbox", 2}, {L"gui-game-panel", 2}, {L"gui-invisible", 3}, {L"logo", 2},
        {L"planets", 4},         {L"food", 10},        {L"ironchefProjectiles", 10}, {L"supernova", 9},
        {L"astronaut", 9},       {L"bossCrabBody", 9}, {L"ufoPilot", 7},       {L"bulletMachineGun", 6},
        {L"droidHead", 4},       {L"bulletNeutron", 3}, {L"flareMy", 3},       {L"sparkB", 3},
        {L"electroBeam1", 3},    {L"energyPull", 3},   {L"superchickLimbs", 3}, {L"bosschickLimbs", 3},
        {L"infinichickLimbs", 3}, {L"ironchefArm", 3}, {L"droidCutscene", 3},  {L"warningBeam", 2},
        {L"spark", 2},           {L"circleBlur", 2},   {L"bulletIon", 2},      {L"bulletFork", 2},
        {L"coin", 4},            {L"medals", 15},      {L"invaderAliens", 2},  {L"smoke", 4},
        {L"explosion", 4},       {L"pushpin", 2},      {L"gui-minimal-generic", 3},
        {L"gui-standard-generic", 3}, {L"gui-standard-thickframe", 3}, {L"gui-standard-thinframe", 3},
        {L"gui-standard-groove", 3}, {L"gui-standard-panel-bevelinner", 3}, {L"gui-standard-editbox", 3},
        {L"gui-standard-button", 3}, {L"gui-standard-button-nogroove", 3}, {L"gui-standard-tab", 3},
        {L"gui-standard-tab-selected", 3},
    };
    // operator[] inserts 0 for a name that was never registered, so a missing name fails here as
    // well.
    for (const Case& c : cases) EXPECT_GE(skinsOf[c.name], c.skins) << wideToUtf8(c.name);
    // Nothing generated goes unregistered, apart from the generator's own test pictures.
    for (const auto& [file, row] : table) {
        // rfind(prefix, 0) == 0 tests whether the path starts with the prefix; these two folders
        // hold the generator's own test pictures.
        if (file.rfind("gfx/test/", 0) == 0 || file.rfind("gfx/placeholder/", 0) == 0) continue;
        EXPECT_TRUE(used.count(file)) << "made but never registered: " << file;
    }
}
