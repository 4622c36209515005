// The player profile record: its byte layout, a new profile's fields, the name field, and the
// saved games beside the profile file (written, read back, damaged, foreign, discarded).
#include <cstring>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "Digest.h"
#include "Folders.h"
#include "ProfileData.h"
#include "Qel.h"
#include "RecordBytes.h"
#include "RuntimeClass.h"
#include "SavePacket.h"

using recordtest::bytesOf;
using recordtest::readLE;

namespace {

class ProfileDataTest : public ::testing::Test {
protected:
    // SetUp runs before every test, so each test starts from a new record and no flag or id set by
    // one test reaches the next.
    void SetUp() override { profile = std::make_unique<ProfileData>(); }
    // Re-reads the whole log file on every call, so a search covers every line written so far in
    // this test's home folder.
    std::string log() const { return recordtest::logText(engine.home()); }
    // The profile builds the path as a wide string; converting it to UTF-8 lets the file helpers,
    // mkdir and the string comparisons use it directly.
    std::string fileOf(int32_t kind) const { return wideToUtf8(profile->getSavegameFile(kind)); }
    // A written packet of a few values.
    static std::unique_ptr<SavePacket> samplePacket() {
        // Built for writing; the values below go in through the same do-calls that a reading
        // packet later uses to take them out, in the same order.
        auto p = std::make_unique<SavePacket>(0, -1);
        // A negative value and a large one next to a small one, so both sign and width must
        // survive the round trip.
        for (int32_t v : {7, -300000, 123456789}) p->doInt(&v);
        UString text = L"wave 12";
        p->doUString(&text);
        return p;
    }
    // Writes a saved-game file of digest and payload as another program might.
    void writeSavegame(int32_t kind, int32_t seed, const std::string& payload) {
        MD5Digest d;
        // The digest is seeded, so the same payload under another seed gives another digest. Tests
        // pass getSavegameSeed() to make a file the profile accepts, or a shifted seed to make one
        // it rejects.
        md5Seeded(d, seed, payload.data(), static_cast<int32_t>(payload.size()));
        // The file is the 16 digest bytes followed by the payload unchanged: a 10-byte payload
        // gives a 26-byte file.
        qeltest::writeFileBytes(fileOf(kind), std::string(reinterpret_cast<const char*>(d.bytes), 16) + payload);
    }
    // Supplies the temporary home folder where the log and the saved-game files land.
    qeltest::BareEngine engine;
    std::unique_ptr<ProfileData> profile;
};

}  // namespace

// Known values go into the fields and are read back at fixed byte offsets, so any change to the
// record's layout fails here.
TEST_F(ProfileDataTest, FieldsLieAtTheirOffsets) {
    ProfileData& p = *profile;
    UString name = L"Ada";
    ProfileData::storeText256(p.name, name);
    p.id = 0xA1B2C3D4;
    p.careerStats.score.set(11);
    p.waveStats[2][120].shotsFired.set(22);
    p.waveStats[1][3].largestMultikill.set(33);
    p.awards[0].set(44);
    p.awards[15].set(55);
    p.unlocked[19] = 1;
    p.unlockEnabled[19] = 66;
    p.difficulty = 2;
    p.hasWaveSave = 1;
    p.savedLives = 77;
    p.savedPowerLevel = 88;
    struct Case { size_t offset; size_t width; int64_t value; };
    // Wave stats start at 528, with one 31944-byte block per difficulty (121 records of 264 bytes)
    // and one 264-byte record per wave. For example, waveStats[2][120].shotsFired is at 528 +
    // 63888 + 31680 + 48 = 96144. Awards are spaced 264 bytes apart from 96360, unlocked bytes
    // begin at 100584 and unlockEnabled ints at 100604. Byte 3 is 0 because "Ada" ends there.
    const Case cases[] = {
        {0, 1, 'A'}, {3, 1, 0}, {256, 4, static_cast<int32_t>(0xA1B2C3D4u)}, {264, 4, 11},
        {528 + 2 * 31944 + 120 * 264 + 48, 4, 22}, {528 + 1 * 31944 + 3 * 264 + 192, 4, 33},
        {96360, 4, 44}, {96360 + 15 * 264, 4, 55}, {100584 + 19, 1, 1}, {100604 + 19 * 4, 4, 66},
        {100684, 4, 2}, {100688, 1, 1}, {100689, 1, 0}, {100692, 4, 77}, {100696, 4, 88},
    };
    // The offset is streamed so that a failure names its case.
    for (const Case& c : cases) EXPECT_EQ(readLE(bytesOf(p), c.offset, c.width), c.value) << "offset " << c.offset;
}

// reset() must draw the id from the game's shared random generator, set the product CRC, and zero
// everything else.
TEST_F(ProfileDataTest, ANewProfileHasAFreshIdTheProductCrcAndNothingElse) {
    // Seeds the shared generator; the lines below repeat its arithmetic here to predict the id.
    randomSeed = 12345;
    uint32_t x = 12345;
    x = x * 214013u + 2531011u;
    // Each draw keeps the upper 16 bits of the new state. The first draw becomes the id's low half
    // and the second its high half.
    const uint32_t low = x >> 16;
    x = x * 214013u + 2531011u;
    const uint32_t high = x >> 16;
    ProfileData& p = *profile;
    // Filling the record with 0x77 first makes any byte that reset() leaves alone show up as
    // nonzero.
    std::memset(static_cast<void*>(&p), 0x77, sizeof p);
    p.reset();
    EXPECT_EQ(p.id, high << 16 | low);
    EXPECT_EQ(p.productCrc, crc32Block("KR7Vindledemo", 13));
    EXPECT_EQ(p.name[0], 0);
    const uint8_t* b = bytesOf(p);
    // Starts at 264, where careerStats lies. The bytes in front of it are covered by the checks
    // just above.
    for (size_t i = 264; i < 100704; ++i) {
        // Skipped bytes: 100690–100691 after the two flags, everything from 100700 after
        // savedPowerLevel, and bytes 244..247 of each 264-byte stats record before the awards (for
        // example, byte 508 = 264 + 244). reset need not clear these.
        const bool gap = (i >= 100690 && i < 100692) || i >= 100700 || ((i - 264) % 264 >= 244 && (i - 264) % 264 < 248 && i < 96360);
        // Each 264-byte award slot is checked only in its first 4 bytes; the other 260 bytes are
        // not checked.
        const bool awardPadding = i >= 96360 && i < 100584 && (i - 96360) % 264 >= 4;
        if (gap || awardPadding) continue;
        ASSERT_EQ(b[i], 0) << "byte " << i;
    }
}

// storeText256 encodes the name as UTF-8, keeps at most 255 bytes without splitting a character,
// and writes the kept text back into its argument.
TEST_F(ProfileDataTest, NamesKeepWholeCharactersWithinTheirField) {
    struct Case { UString text; UString stored; };
    // ü takes two bytes in UTF-8, so 130 of them would need 260 bytes and only 127 (254 bytes)
    // fit. 300 'a' become 255, and 90 three-byte characters become 85 (255 bytes).
    const Case cases[] = {
        {UString(300, L'a'), UString(255, L'a')},
        {UString(255, L'b'), UString(255, L'b')},
        {UString(100, L'\u00fc'), UString(100, L'\u00fc')},
        {UString(130, L'\u00fc'), UString(127, L'\u00fc')},
        {UString(90, L'\u4e2d'), UString(85, L'\u4e2d')},   // three bytes each
    };
    for (const Case& c : cases) {
        // A copy is needed because storeText256 changes the string it is given.
        UString text = c.text;
        ProfileData::storeText256(profile->name, text);
        EXPECT_EQ(text, c.stored);
        // strlen staying at or below 255 shows that a terminator lies inside the 256-byte field.
        EXPECT_LE(std::strlen(profile->name), 255u);
        // Decoding the field must give the same text that was handed back in the argument.
        EXPECT_EQ(utf8ToWide(profile->name), c.stored);
    }
}

// A saved-game name is the profile file's name, a letter for the kind, and the id as eight
// lower-case hex digits: id 0xab gives W000000ab.
TEST_F(ProfileDataTest, SavedGameFilesAreNamedAfterTheProfileFileAndId) {
    profile->id = 0xab;
    const std::string folder = engine.home().userFolder();
    EXPECT_EQ(fileOf(ProfileData::WAVE), folder + "KR7Vindledemo.pro.W000000ab");
    EXPECT_EQ(fileOf(ProfileData::PLANET), folder + "KR7Vindledemo.pro.P000000ab");
    // Any kind other than WAVE or PLANET is a fatal error with this message.
    EXPECT_QEL_FATAL(profile->getSavegameFile(2), "Should not be here.");
}

TEST_F(ProfileDataTest, ASavedGameReadsBackAsTheSamePacket) {
    // Both kinds are checked, so each one must set its own flag.
    for (int32_t kind : {ProfileData::WAVE, ProfileData::PLANET}) {
        auto out = samplePacket();
        // The kind's flag is set only when the write succeeds, as ASaveThatFailsSetsNoFlag shows.
        ASSERT_TRUE(profile->saveSavegame(kind, out.get()));
        EXPECT_TRUE(kind == ProfileData::WAVE ? profile->hasWaveSave : profile->hasPlanetSave);
        EXPECT_TRUE(profile->hasSavedGame());
        const std::string file = qeltest::readFileBytes(fileOf(kind));
        // The file holds exactly the digest and the packet's bytes, and nothing else.
        ASSERT_EQ(file.size(), 16u + static_cast<size_t>(out->getLength()));
        EXPECT_EQ(std::memcmp(file.data() + 16, out->data(), static_cast<size_t>(out->getLength())), 0);

        // The caller owns the returned packet and releases it with destroy() at the end of the
        // loop.
        SavePacket* in = profile->loadSavegamePacket(kind);
        ASSERT_NE(in, nullptr);
        EXPECT_TRUE(in->isReading());
        EXPECT_EQ(in->getLength(), out->getLength());
        int32_t a = 0, b = 0, c = 0;
        UString text;
        // Reads must come in the same order the writes went in.
        in->doInt(&a);
        in->doInt(&b);
        in->doInt(&c);
        in->doUString(&text);
        EXPECT_EQ(a, 7);
        EXPECT_EQ(b, -300000);
        EXPECT_EQ(c, 123456789);
        EXPECT_EQ(text, L"wave 12");
        EXPECT_FALSE(in->isBroken());
        in->destroy();
    }
    EXPECT_NE(log().find("loadSavegamePacket(): Found saved game. Loading...\n"), std::string::npos);
    EXPECT_NE(log().find("loadSavegamePacket(): Done.\n"), std::string::npos);
}

// Loading needs both the kind's flag and its file.
TEST_F(ProfileDataTest, WithoutItsFlagOrItsFileNothingIsRead) {
    auto out = samplePacket();
    ASSERT_TRUE(profile->saveSavegame(ProfileData::WAVE, out.get()));
    // Clears the wave flag, after which the file written just before is ignored.
    profile->clearWaveSave();
    EXPECT_EQ(profile->loadSavegamePacket(ProfileData::WAVE), nullptr);
    // The flag is set by hand, but no planet file was ever written.
    profile->hasPlanetSave = 1;
    EXPECT_EQ(profile->loadSavegamePacket(ProfileData::PLANET), nullptr);
    // Neither attempt got as far as announcing that it found a saved game.
    EXPECT_EQ(log().find("Found saved game"), std::string::npos);
}

// A file of only the 16-byte digest of an empty payload is accepted, so 16 bytes is enough for a
// valid saved game.
TEST_F(ProfileDataTest, AnEmptyPacketBehindItsDigestIsAnEmptySavedGame) {
    writeSavegame(ProfileData::WAVE, ProfileData::getSavegameSeed(), "");
    profile->hasWaveSave = 1;
    SavePacket* in = profile->loadSavegamePacket(ProfileData::WAVE);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->getLength(), 0);
    in->destroy();
}

// Each damaged file must give null, log its message exactly once, clear the flag and stay on disk.
TEST_F(ProfileDataTest, ShortDamagedForeignOrOversizedFilesAreDiscardedOnce) {
    // Ten bytes, so the written file is 26 bytes: the digest at 0..15 and the packet at 16..25.
    const std::string payload = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a";
    // damageAt flips one bit at that byte, length resizes the file (padding with zeros when it
    // grows), and seedChange shifts the digest seed. A value of -1 leaves that part untouched.
    struct Case { const char* what; int damageAt; long length; int32_t seedChange; const char* message; };
    // Files under 16 bytes, and a file whose packet is 262145 bytes, log Invalid. Every other
    // change makes the digest disagree and logs Corrupted, including the cut to 25 bytes.
    const Case cases[] = {
        {"15 bytes", -1, 15, 0, "Invalid saved game. Discarding."},
        {"no bytes", -1, 0, 0, "Invalid saved game. Discarding."},
        {"digest's first byte", 0, -1, 0, "Corrupted saved game. Discarding."},
        {"digest's last byte", 15, -1, 0, "Corrupted saved game. Discarding."},
        {"packet's first byte", 16, -1, 0, "Corrupted saved game. Discarding."},
        {"packet's last byte", 25, -1, 0, "Corrupted saved game. Discarding."},
        {"a byte cut off", -1, 25, 0, "Corrupted saved game. Discarding."},
        {"another build's seed", -1, -1, 1, "Corrupted saved game. Discarding."},
        {"longer than any packet", -1, 16 + 262145, 0, "Invalid saved game. Discarding."},
    };
    for (const Case& c : cases) {
        writeSavegame(ProfileData::PLANET, ProfileData::getSavegameSeed() + c.seedChange, payload);
        std::string file = qeltest::readFileBytes(fileOf(ProfileData::PLANET));
        if (c.length >= 0) file.resize(static_cast<size_t>(c.length), '\0');
        if (c.damageAt >= 0) file[c.damageAt] = static_cast<char>(file[c.damageAt] ^ 1);
        qeltest::writeFileBytes(fileOf(ProfileData::PLANET), file);
        profile->hasPlanetSave = 1;
        // Counting lines before and after shows that this case logged its own line, even though
        // earlier cases' lines are still in the log.
        const size_t before = recordtest::countOf(log(), c.message);
        EXPECT_EQ(profile->loadSavegamePacket(ProfileData::PLANET), nullptr) << c.what;
        EXPECT_EQ(recordtest::countOf(log(), c.message), before + 1) << c.what;
        // If the flag stayed set, the damaged file would be tried and rejected again on the next
        // start.
        EXPECT_EQ(profile->hasPlanetSave, 0) << c.what << ": the next start would fail again";
        // Discarding clears the flag but does not delete the file.
        EXPECT_TRUE(qeltest::pathExists(fileOf(ProfileData::PLANET))) << c.what;
    }
}

// The saved-game seed depends on the set of registered runtime classes.
TEST_F(ProfileDataTest, AnotherSetOfClassesMakesEarlierSavedGamesForeign) {
    auto out = samplePacket();
    ASSERT_TRUE(profile->saveSavegame(ProfileData::WAVE, out.get()));
    const int32_t before = ProfileData::getSavegameSeed();
    // Calling it again with no new classes gives the same value.
    EXPECT_EQ(ProfileData::getSavegameSeed(), before) << "one build, one seed";
    // A build with one class more numbers its classes differently.
    static RuntimeClass probe(classIdOf(L"_SavegameSeedProbe"), L"_SavegameSeedProbe", nullptr, nullptr);
    // Building the static probe registered one more class and changed the seed, so the wave file
    // written under the old seed now fails its digest check.
    EXPECT_NE(ProfileData::getSavegameSeed(), before);
    EXPECT_EQ(profile->loadSavegamePacket(ProfileData::WAVE), nullptr);
    EXPECT_NE(log().find("Corrupted saved game. Discarding."), std::string::npos);
}

// discardSavegame clears the kind's flag and logs that the game could not be read; a later load
// then returns null.
TEST_F(ProfileDataTest, ASavedGameThatCannotBeReadIsDiscardedWithALogLine) {
    auto out = samplePacket();
    ASSERT_TRUE(profile->saveSavegame(ProfileData::WAVE, out.get()));
    profile->discardSavegame(ProfileData::WAVE);
    EXPECT_EQ(profile->hasWaveSave, 0);
    EXPECT_NE(log().find("could not be read completely. Discarding."), std::string::npos);
    EXPECT_EQ(profile->loadSavegamePacket(ProfileData::WAVE), nullptr);
}

TEST_F(ProfileDataTest, ASaveThatFailsSetsNoFlag) {
    // A folder where the file should go: the write cannot replace it.
    ASSERT_EQ(mkdir(fileOf(ProfileData::WAVE).c_str(), 0755), 0);
    auto out = samplePacket();
    // The write fails because a directory sits at the file's path.
    EXPECT_FALSE(profile->saveSavegame(ProfileData::WAVE, out.get()));
    EXPECT_EQ(profile->hasWaveSave, 0);
    EXPECT_FALSE(profile->hasSavedGame());
    // Removes the directory again so that no stray folder is left in the home.
    rmdir(fileOf(ProfileData::WAVE).c_str());
}
