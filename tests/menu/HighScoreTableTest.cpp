// The high-score table inside the settings record: the default rows, ranking and insertion with
// shifting, the signature and the name field.
#include <cstring>
#include <ctime>
#include <memory>

#include "Digest.h"
#include "GameConfiguration.h"
#include "RecordBytes.h"

namespace {

// Members are constructed in declaration order, so the bare engine exists before SetUp creates the
// configuration. TearDown destroys the configuration before the engine goes.
class HighScoreTableTest : public ::testing::Test {
protected:
    void SetUp() override { config = std::make_unique<GameConfiguration>(); }
    void TearDown() override { config.reset(); }
    qeltest::BareEngine engine;
    std::unique_ptr<GameConfiguration> config;
};

}  // namespace

TEST_F(HighScoreTableTest, DefaultTableFallsByTenThousandWithEmptyUnsignedRows) {
    // The clock is read before the reset, so each reset row's time must be at or after it.
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    // Row 4 is dirtied first to prove that the reset clears its name and signature.
    config->highScores[4].name[0] = 'x';
    config->highScores[4].signature[3] = 1;
    config->resetHighScores();
    for (int i = 0; i < 10; ++i) {
        const HIGHSCOREENTRY& e = config->highScores[i];
        // Row 9 ends at a score of 10000 and wave 1.
        EXPECT_EQ(e.score, 100000 - 10000 * i) << "row " << i;
        EXPECT_EQ(e.wave, 10 - i) << "row " << i;
        EXPECT_EQ(e.difficulty, 0) << "row " << i;
        EXPECT_EQ(e.name[0], 0) << "row " << i;
        EXPECT_GE(e.time, before) << "row " << i;
        for (uint8_t b : e.signature) EXPECT_EQ(b, 0) << "row " << i;
    }
    // Reads four bytes at 88 + 296 * 9 + 272 of the raw record and expects 10000, row 9's score.
    // This checks the table's byte layout, not just its fields.
    EXPECT_EQ(recordtest::readLE(recordtest::bytesOf(*config), 88 + 296 * 9 + 272, 4), 10000);
}

TEST_F(HighScoreTableTest, InsertionRanksAndShiftsTheTable) {
    struct Case { int32_t score; int32_t rank; };
    // A score must beat a row's score strictly to take that row's place. 100000 ties row 0 and
    // lands at 1, 90001 beats row 1's 90000, and 10000 ties the last row and finds no room.
    const Case cases[] = {
        {100001, 0}, {100000, 1}, {95000, 1}, {90001, 1}, {90000, 2}, {10001, 9}, {10000, -1}, {5, -1}, {-1, -1},
    };
    for (const Case& c : cases) {
        config->resetHighScores();
        EXPECT_EQ(config->getHighScoreRank(c.score), c.rank) << c.score;
        HIGHSCOREENTRY before[10];
        std::memcpy(before, config->highScores, sizeof before);
        EXPECT_EQ(config->insertHighScore(L"Ann", c.score, 7, 1, false, 0), c.rank) << c.score;
        // A rejected score leaves the table unchanged byte for byte.
        if (c.rank < 0) {
            EXPECT_EQ(std::memcmp(before, config->highScores, sizeof before), 0) << c.score << ": table changed";
            continue;
        }
        for (int i = 0; i < c.rank; ++i)
            EXPECT_EQ(std::memcmp(&before[i], &config->highScores[i], sizeof(HIGHSCOREENTRY)), 0) << c.score << " row " << i;
        // Rows below the new one each move down one place, so the old row 9 falls off.
        for (int i = c.rank + 1; i < 10; ++i)
            EXPECT_EQ(std::memcmp(&before[i - 1], &config->highScores[i], sizeof(HIGHSCOREENTRY)), 0) << c.score << " row " << i;
        const HIGHSCOREENTRY& e = config->highScores[c.rank];
        EXPECT_EQ(e.score, c.score);
        EXPECT_EQ(e.wave, 7);
        EXPECT_EQ(e.difficulty, 1);
        // The wide name is stored as narrow bytes.
        EXPECT_STREQ(e.name, "Ann");
    }
}

TEST_F(HighScoreTableTest, EqualScoresKeepTheirOrderOfArrival) {
    // 50000 ties default row 5, so it goes just below at 6. The next equal score goes after it at
    // 7.
    EXPECT_EQ(config->insertHighScore(L"first", 50000, 5, 0, false, 0), 6);
    EXPECT_EQ(config->insertHighScore(L"second", 50000, 5, 0, false, 0), 7);
    EXPECT_STREQ(config->highScores[5].name, "");
    EXPECT_STREQ(config->highScores[6].name, "first");
    EXPECT_STREQ(config->highScores[7].name, "second");
    for (int i = 1; i < 10; ++i) EXPECT_LE(config->highScores[i].score, config->highScores[i - 1].score);
}

TEST_F(HighScoreTableTest, SignedRowsCarryTheirSeededDigestAndUnsignedOnesTheMarker) {
    // Without signing, the seed is not used and the signature is a marker: a first byte of 1
    // followed by zeros.
    ASSERT_EQ(config->insertHighScore(L"Unsigned", 200000, 3, 0, false, 1234), 0);
    const uint8_t marker[16] = {1};
    EXPECT_EQ(std::memcmp(config->highScores[0].signature, marker, 16), 0);

    config->highScores[0].reserved[0] = 0x5C;   // the slot's old reserved bytes stay and are signed
    ASSERT_EQ(config->insertHighScore(L"Signed", 300000, 121, 2, true, -98765), 0);
    HIGHSCOREENTRY copy = config->highScores[0];
    EXPECT_EQ(copy.reserved[0], 0x5C);
    // The signature field is zeroed in the copy because the digest is taken over the row with an
    // empty signature.
    std::memset(copy.signature, 0, sizeof copy.signature);
    MD5Digest digest;
    md5Seeded(digest, -98765, &copy, static_cast<int32_t>(sizeof copy));
    EXPECT_EQ(std::memcmp(digest.bytes, config->highScores[0].signature, 16), 0);
    // A seed that differs by one gives a different digest.
    md5Seeded(digest, -98764, &copy, static_cast<int32_t>(sizeof copy));
    EXPECT_NE(std::memcmp(digest.bytes, config->highScores[0].signature, 16), 0) << "the seed matters";
}

TEST_F(HighScoreTableTest, LongNamesAreCutToWholeCharactersAndTheCallersNameIsKept) {
    const UString longName(300, L'q');
    // 300 characters are cut to 255 bytes.
    ASSERT_EQ(config->insertHighScore(longName, 999999, 1, 0, false, 0), 0);
    EXPECT_EQ(std::strlen(config->highScores[0].name), 255u);
    // The caller's string keeps its full length.
    EXPECT_EQ(longName.size(), 300u);
    const UString wide(200, L'\u00e4');   // two bytes each: 127 fit
    // An equal 999999 ranks just below row 0, at 1.
    ASSERT_EQ(config->insertHighScore(wide, 999999, 1, 0, false, 0), 1);
    // 255 bytes would hold 127.5 of these characters. The half character is dropped rather than
    // stored as a stray byte.
    EXPECT_EQ(GameConfiguration::loadText(config->highScores[1].name), UString(127, L'\u00e4'));
}
