// The profile manager and its file: the layout, the first start, adding, choosing and deleting
// profiles, saving and loading, damaged files and records that need repair.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Folders.h"
#include "Global.h"
#include "PackedContainer.h"
#include "ProfileManager.h"
#include "RecordBytes.h"

using recordtest::bytesOf;
using recordtest::readLE;
using recordtest::writeLE;

namespace {

// Each test runs in the BareEngine's home. The manager reads its profile file there when it is
// built, and, as these tests rely on, writes the file when it is destroyed.
class ProfileManagerTest : public ::testing::Test {
protected:
    std::string profilePath() const { return engine.home().userFolder() + "KR7Vindledemo.pro"; }
    std::string log() const { return recordtest::logText(engine.home()); }
    // Returns the names of the used slots 0..countProfiles()-1 in slot order, in UTF-8 so that
    // failures print readably.
    static std::vector<std::string> names(const ProfileManager& m) {
        std::vector<std::string> out;
        for (int i = 0; i < m.countProfiles(); ++i) out.push_back(wideToUtf8(m.getProfileName(i)));
        return out;
    }
    // A manager holding the given profiles and nothing from earlier files, the given one current.
    std::unique_ptr<ProfileManager> managerWith(const std::vector<std::string>& list, int32_t current) {
        // Removing the file first keeps the constructor from loading profiles that an earlier
        // manager saved in this home.
        std::remove(profilePath().c_str());
        auto m = std::make_unique<ProfileManager>();
        // Each add makes the new slot current, so the setCurrentProfile call after the loop is
        // what decides which one is current.
        for (const std::string& n : list) m->addProfile(utf8ToWide(n));
        m->setCurrentProfile(current);
        return m;
    }
    // Writes a payload as this version's profile file.
    void writePayload(const std::vector<uint8_t>& payload) {
        // Packs the raw manager bytes under version "4.22" as this version's file. Bad values can
        // then be planted that never went through the manager's own setters.
        ASSERT_TRUE(PackedContainer::writePackedFile(getUserFolder(), L"KR7Vindledemo.pro", L"4.22", payload.data(),
                                                     static_cast<int32_t>(payload.size())));
    }
    qeltest::BareEngine engine;
};

}  // namespace

// With no file: ten free slots, index 0 current, and construction alone writes no file.
TEST_F(ProfileManagerTest, FirstStartHasTenFreeSlotsAndAnnouncesTheEmptyProfile) {
    auto m = std::make_unique<ProfileManager>();
    EXPECT_EQ(m->countProfiles(), 0);
    EXPECT_EQ(m->currentProfile, 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(m->isProfileUsed(i));
        EXPECT_EQ(m->profiles[i].id, 0u) << "a free slot is all zero";
    }
    // Even with no profiles, construction announces a change to the empty name.
    EXPECT_NE(log().find("onCurrentProfileChanged(): Changing profile to ''...\n"), std::string::npos);
    // Unlike the load in SaveThenLoadRestoresEveryByteAndTheNextStartSaysSo, no "Upgrade
    // disallowed" line appears here.
    EXPECT_EQ(log().find("Upgrade disallowed"), std::string::npos);
    EXPECT_FALSE(qeltest::pathExists(profilePath()));
}

// Manager layout: the current index as an int32 at offset 0, then from offset 8 ten ProfileData
// records of 100704 bytes each.
TEST_F(ProfileManagerTest, ProfilesLieAtTheirOffsets) {
    auto m = managerWith({"A", "B", "C"}, 1);
    const uint8_t* p = bytesOf(*m);
    EXPECT_EQ(readLE(p, 0, 4), 1);
    EXPECT_EQ(recordtest::textAt(p, 8), "A");
    EXPECT_EQ(recordtest::textAt(p, 8 + 100704), "B");
    EXPECT_EQ(recordtest::textAt(p, 8 + 2 * 100704), "C");
    // The id lies 256 bytes into a slot, right after the name field.
    EXPECT_EQ(readLE(p, 8 + 2 * 100704 + 256, 4), static_cast<int32_t>(m->profiles[2].id));
    // Slot 3 is free, so its name begins with a zero byte.
    EXPECT_EQ(p[8 + 3 * 100704], 0);
}

// addProfile fills the lowest free slot, makes it current, and gives it a new id and a product
// CRC.
TEST_F(ProfileManagerTest, AddingTakesTheFirstFreeSlotWithAFreshProfile) {
    auto m = managerWith({"A", "B"}, 0);
    EXPECT_EQ(m->currentProfile, 0);
    m->addProfile(L"C");
    EXPECT_EQ(m->currentProfile, 2);
    EXPECT_EQ(names(*m), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_NE(m->profiles[2].id, 0u);
    EXPECT_NE(m->profiles[2].id, m->profiles[1].id);
    EXPECT_NE(m->profiles[2].productCrc, 0u);
    // Fills slots 3..9, so all ten slots are in use.
    for (int i = 3; i < 10; ++i) m->addProfile(utf8ToWide("P" + std::to_string(i)));
    EXPECT_EQ(m->countProfiles(), 10);
    // Moving current away from the last-added slot lets the check below show that the failed add
    // does not even change which profile is current.
    m->setCurrentProfile(4);
    // Takes a snapshot of all kSize bytes before the eleventh add.
    const std::vector<uint8_t> before(bytesOf(*m), bytesOf(*m) + ProfileManager::kSize);
    m->addProfile(L"Eleventh");
    EXPECT_EQ(std::memcmp(before.data(), bytesOf(*m), before.size()), 0) << "a full set does not change";
}

// deleteProfile moves later slots down by one, frees the last one, and keeps the same player
// current when someone else is deleted.
TEST_F(ProfileManagerTest, DeletingClosesTheGapAndKeepsTheCurrentPlayer) {
    struct Case {
        const char* what;
        std::vector<std::string> list;
        int32_t current, index;
        std::vector<std::string> after;
        int32_t wantCurrent;
    };
    const std::vector<std::string> ten = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    // When the current slot itself goes, the index stays where it is if a profile now lies there
    // (deleting middle B leaves C at 1), and becomes 0 if not (deleting last C). Deleting slot 0
    // while 2 is current moves C to 1, and current follows it to 1.
    const Case cases[] = {
        {"the current, last in the list", {"A", "B", "C"}, 2, 2, {"A", "B"}, 0},
        {"the current, first in the list", {"A", "B", "C"}, 0, 0, {"B", "C"}, 0},
        {"the current, in the middle", {"A", "B", "C"}, 1, 1, {"A", "C"}, 1},
        {"one above the current", {"A", "B", "C"}, 2, 0, {"B", "C"}, 1},
        {"one below the current", {"A", "B", "C"}, 0, 2, {"A", "B"}, 0},
        {"the first of ten", ten, 9, 0, {"B", "C", "D", "E", "F", "G", "H", "I", "J"}, 8},
        {"an index out of range", {"A", "B"}, 1, 10, {"A", "B"}, 1},
        {"a negative index", {"A", "B"}, 1, -1, {"A", "B"}, 1},
    };
    for (const Case& c : cases) {
        auto m = managerWith(c.list, c.current);
        // The name is captured before deleting, so the check below can confirm that the same
        // player is still current.
        const std::string currentName = wideToUtf8(m->getProfileName(c.current));
        m->deleteProfile(c.index);
        EXPECT_EQ(names(*m), c.after) << c.what;
        EXPECT_EQ(m->currentProfile, c.wantCurrent) << c.what;
        // After any deletion, current must point at a used slot.
        EXPECT_TRUE(m->isProfileUsed(m->currentProfile)) << c.what;
        // Every slot from the new count up to 9 must be free, so no gap is left behind.
        for (int i = m->countProfiles(); i < 10; ++i) EXPECT_FALSE(m->isProfileUsed(i)) << c.what << " slot " << i;
        if (c.index != c.current) {
            EXPECT_EQ(wideToUtf8(m->getProfileName(m->currentProfile)), currentName) << c.what;
        }
    }
}

// setCurrentProfile cuts the chosen name to 32 characters in the record itself, and getProfileName
// then returns the cut name.
TEST_F(ProfileManagerTest, ANameBecomingCurrentIsCutTo32Characters) {
    auto m = managerWith({"short"}, 0);
    UString longName(40, L'x');
    // Stored straight into slot 1's field, bypassing addProfile, so the name is still 40
    // characters long when it becomes current.
    ProfileData::storeText256(m->profiles[1].name, longName);
    m->setCurrentProfile(1);
    EXPECT_EQ(m->getProfileName(1), UString(32, L'x'));
    EXPECT_NE(log().find("Changing profile to '" + std::string(32, 'x') + "'...\n"), std::string::npos);
    // Both indices are out of range.
    m->setCurrentProfile(10);
    m->setCurrentProfile(-1);
    EXPECT_EQ(m->currentProfile, 1) << "indices out of range are ignored";
    // An index out of range gives an empty name.
    EXPECT_EQ(m->getProfileName(10), L"");
}

TEST_F(ProfileManagerTest, ADamagedLongNameBecomingCurrentKeepsThePlayer) {
    // Bytes from a damaged file: names too long to show, each opening with a form that must not
    // read as a zero. Cut and stored again, such a name must still be a name, or the slot reads as
    // free and the player is gone.
    for (const std::string lead : {"\xC0\x80", "\xE0\x80\x80", "\xF0\x80\x80\x80", "\xED\xA0\x80"}) {
        auto m = managerWith({"Ann", "Bert", "Cy"}, 0);
        const std::string damaged = lead + std::string(40, 'x');
        // Overwrites slot 1's name, terminator included, with the damaged bytes.
        std::memcpy(m->profiles[1].name, damaged.c_str(), damaged.size() + 1);
        m->setCurrentProfile(1);
        // Still three profiles, because the cut name kept slot 1 in use.
        EXPECT_EQ(m->countProfiles(), 3) << testing::PrintToString(lead);
        // The lead decodes to one replacement character, and the cut keeps 32 characters: that one
        // plus 31 'x'.
        EXPECT_EQ(m->getProfileName(1), L"\uFFFD" + UString(31, L'x')) << testing::PrintToString(lead);
        // Deleting slot 0 moves the rest down. Cy is still last only if slot 1 was not counted as
        // free.
        m->deleteProfile(0);
        EXPECT_EQ(names(*m).back(), "Cy") << testing::PrintToString(lead);
    }
}

TEST_F(ProfileManagerTest, ChangingTheProfileClearsTheHighlightedHighScore) {
    // A Global with menu creation turned off is enough for setCurrentProfile to reach it through
    // theApplication.
    struct App : Global {
        void createMenus() override {}
    } app;
    // The manager reaches the application through this global pointer.
    theApplication = &app;
    app.profileManager.addProfile(L"Bo");
    // Any value other than -1 would show the reset.
    app.newHighScoreIndex = 4;
    app.profileManager.setCurrentProfile(0);
    EXPECT_EQ(app.newHighScoreIndex, -1);
    // app is a local variable, so leaving the pointer set would leave it dangling once the test
    // ends.
    theApplication = nullptr;
}

// Destroying the first manager writes the file, and a new manager must then load it byte for byte.
TEST_F(ProfileManagerTest, SaveThenLoadRestoresEveryByteAndTheNextStartSaysSo) {
    std::vector<uint8_t> saved;
    {
        auto m = managerWith({"Ann", "Bert", "Cy"}, 1);
        m->profiles[1].careerStats.score.set(4242);
        m->profiles[1].waveStats[2][77].enemiesKilled.set(12);
        m->profiles[2].awards[0].set(3);
        m->profiles[2].difficulty = 2;
        // A byte in padding must come back as well, so the whole record round-trips.
        m->profiles[0].gap100700[1] = 0x5A;
        saved.assign(bytesOf(*m), bytesOf(*m) + ProfileManager::kSize);
    }
    // Built directly rather than through managerWith, which would delete the file first.
    auto loaded = std::make_unique<ProfileManager>();
    EXPECT_EQ(std::memcmp(bytesOf(*loaded), saved.data(), saved.size()), 0);
    // Finding the saved file is logged, and the current player from the file (Bert, index 1) is
    // announced.
    EXPECT_NE(log().find("isUpgradeAllowed(): Upgrade disallowed: Found existing PRO file.\n"), std::string::npos);
    EXPECT_NE(log().find("Changing profile to 'Bert'...\n"), std::string::npos);
}

// For each damaged spot the manager must start with no profiles, log the damage, and keep the
// damaged file as ".bad".
TEST_F(ProfileManagerTest, ADamagedFileGivesAFreshSetAndKeepsACopy) {
    { auto m = managerWith({"Ann", "Bert"}, 1); }
    std::string file = qeltest::readFileBytes(profilePath());
    struct Case { const char* what; size_t at; };
    // Damage is placed at a few chosen spots and at the file's last byte.
    const Case cases[] = {{"digest", 48}, {"record length", 65}, {"stream", 100}, {"last byte", file.size() - 1}};
    for (const Case& c : cases) {
        std::string damaged = file;
        // XOR with 0x40 flips exactly one bit.
        damaged[c.at] = static_cast<char>(damaged[c.at] ^ 0x40);
        qeltest::writeFileBytes(profilePath(), damaged);
        auto m = std::make_unique<ProfileManager>();
        EXPECT_EQ(m->countProfiles(), 0) << c.what;
        EXPECT_NE(log().find("is damaged or not this version's; starting without profiles"), std::string::npos)
            << c.what;
        EXPECT_EQ(qeltest::readFileBytes(profilePath() + ".bad"), damaged) << c.what;
        // The manager is destroyed before the good file goes back, so whatever it writes on
        // destruction cannot overwrite the restored file.
        m.reset();
        // Restores the good file so the next case damages a fresh copy.
        qeltest::writeFileBytes(profilePath(), file);
    }
}

// Out-of-range values are set to 0 on load, while the names and their order survive.
TEST_F(ProfileManagerTest, BrokenIndicesAndGapsAreRepairedOnLoad) {
    std::vector<uint8_t> good;
    {
        auto m = managerWith({"Ann", "Bert", "Cy"}, 0);
        good.assign(bytesOf(*m), bytesOf(*m) + ProfileManager::kSize);
    }
    // The size of one ProfileData record; slot k begins at 8 + k × slot.
    const size_t slot = 100704;
    struct Case {
        const char* what;
        size_t offset, width;
        int64_t bad;
        int64_t repaired;
    };
    // Each offset is a slot's base plus the field offset from ProfileData: 100684 for difficulty,
    // 100688 and 100689 for the wave and planet flags, 100692 for saved lives. Difficulty 3 and -2
    // both become 0, while 2 survives a round trip in SaveThenLoad.
    const Case cases[] = {
        {"current index 12", 0, 4, 12, 0},
        {"current index -1", 0, 4, -1, 0},
        {"difficulty 3", 8 + slot + 100684, 4, 3, 0},
        {"difficulty -2", 8 + 2 * slot + 100684, 4, -2, 0},
        {"wave-save flag 2", 8 + 100688, 1, 2, 0},
        {"planet-save flag 255", 8 + slot + 100689, 1, 255, 0},
        {"negative saved lives", 8 + 100692, 4, -5, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> payload = good;
        // writeLE stores the low width bytes, so -1 with width 4 becomes FF FF FF FF.
        writeLE(payload.data(), c.offset, c.width, c.bad);
        writePayload(payload);
        auto m = std::make_unique<ProfileManager>();
        EXPECT_EQ(readLE(bytesOf(*m), c.offset, c.width), c.repaired) << c.what;
        EXPECT_EQ(names(*m), (std::vector<std::string>{"Ann", "Bert", "Cy"})) << c.what;
        EXPECT_EQ(m->bringIntoRange(), 0) << c.what;
    }
    std::vector<uint8_t> payload = good;
    std::memset(payload.data() + 8 + slot, 0, slot);   // Bert's slot free between Ann and Cy
    writeLE(payload.data(), 0, 4, 2);                  // Cy current
    std::memset(payload.data() + 8 + 3 * slot, 'n', 256);   // a name without its ending in slot 3
    writePayload(payload);
    // On load, used slots close up in order: Cy moves from slot 2 to 1 and the unterminated name
    // from slot 3 to 2, leaving slot 3 free.
    auto m = std::make_unique<ProfileManager>();
    EXPECT_EQ(m->countProfiles(), 3);
    EXPECT_EQ(wideToUtf8(m->getProfileName(0)), "Ann");
    EXPECT_EQ(wideToUtf8(m->getProfileName(1)), "Cy");
    // The 256 bytes with no terminator come back as 255 characters.
    EXPECT_EQ(m->getProfileName(2), UString(255, L'n')) << "cut to its field on load";
    EXPECT_EQ(m->currentProfile, 1) << "the current player moves with the slot";
    EXPECT_NE(log().find("Profile 2 moves to the free slot 1."), std::string::npos);
}
