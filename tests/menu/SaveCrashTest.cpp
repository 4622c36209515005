// Saving never leaves a broken file: a child process saves the settings and the profiles in a
// loop and is killed at random moments; after every kill both files decode to a complete record,
// the one saved last or the one before it, never an older one. The next start removes what a
// killed save left behind.
#include <csignal>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include "Folders.h"
#include "Qel.h"
#include "SafeFileWriter.h"
#include "GameConfiguration.h"
#include "PackedContainer.h"
#include "ProfileManager.h"
#include "RecordBytes.h"

namespace {

// Every record the child saves carries its round number in several places at once.
[[noreturn]] void saveForever() {
    auto config = std::make_unique<GameConfiguration>();
    auto profiles = std::make_unique<ProfileManager>();
    profiles->addProfile(L"Crash");
    for (uint32_t round = 1;; ++round) {
        config->randomId = round;
        std::memset(config->reserved3300, static_cast<int>(round & 0xFF), sizeof config->reserved3300);
        config->highScores[9].score = static_cast<int32_t>(round);
        profiles->profiles[0].careerStats.score.set(static_cast<int32_t>(round));
        profiles->profiles[0].awards[15].set(static_cast<int32_t>(round));
        std::memset(profiles->profiles[0].unlocked, static_cast<int>(round & 0xFF), sizeof profiles->profiles[0].unlocked);
        config->save();
        profiles->save();
    }
}

// The round a decoded settings record was saved in, or -1 when its markers disagree.
int64_t roundOf(const GameConfiguration& c) {
    for (uint8_t b : c.reserved3300)
        if (b != (c.randomId & 0xFF)) return -1;
    return static_cast<uint32_t>(c.highScores[9].score) == c.randomId ? static_cast<int64_t>(c.randomId) : -1;
}

int64_t roundOf(const ProfileManager& m) {
    const ProfileData& p = m.profiles[0];
    const int32_t round = p.careerStats.score.get();
    for (uint8_t b : p.unlocked)
        if (b != (round & 0xFF)) return -1;
    return p.awards[15].get() == round ? round : -1;
}

std::vector<std::string> temporariesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* e = readdir(dir))
            if (std::string(e->d_name).find(".tmp") != std::string::npos) names.push_back(e->d_name);
        closedir(dir);
    }
    return names;
}

// A child that stops in the middle of saving each target (its temporary written, not yet renamed)
// and is then killed, as a player's kill would catch it.
void killMidSave(const std::vector<std::string>& targets) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::vector<std::unique_ptr<SafeFileWriter>> writers;
        for (const std::string& target : targets) {
            writers.push_back(std::make_unique<SafeFileWriter>(utf8ToWide(target)));
            writers.back()->write("half a record", 13);
        }
        const char one = 1;
        (void)!write(ready[1], &one, 1);
        for (;;) pause();
    }
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    close(ready[0]);
    close(ready[1]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
}

}  // namespace

TEST(SaveCrash, NextStartRemovesWhatAKilledSaveLeft) {
    qeltest::TempHome home;
    const std::string folder = home.userFolder();
    delete new Qel(QelBare{});   // makes the user folder
    struct Case {
        std::string target;
        bool removed;
    };
    const Case cases[] = {
        {folder + "KR7Vindledemo.hst", true},
        {folder + "KR7Vindledemo.pro", true},
        {folder + "KR7Vindledemo.pro.W0000abcd", true},
        {folder + "KR7Vindledemo.cfg", true},
        {folder + "crash.KR7Vindledemo.jpg", true},
        {folder + "notes.txt", false},   // not a file of the game's
    };
    std::vector<std::string> targets;
    for (const Case& c : cases) targets.push_back(c.target);
    killMidSave(targets);
    ASSERT_EQ(temporariesIn(folder).size(), targets.size()) << "the killed saves left their temporaries";
    // A second copy of the game saving right now: its temporary stays.
    const std::string running = "KR7Vindledemo.pro.P00000001.tmp" + std::to_string(getppid()) + ".7";
    qeltest::writeFileBytes(folder + running, "in flight");

    delete new Qel(QelBare{});   // the next start

    const std::vector<std::string> left = temporariesIn(folder);
    for (const Case& c : cases) {
        const std::string name = c.target.substr(folder.size());
        bool present = false;
        for (const std::string& l : left) present = present || l.rfind(name + ".tmp", 0) == 0;
        EXPECT_EQ(present, !c.removed) << name;
        EXPECT_NE(qeltest::readFileBytes(c.target), "half a record") << name << ": an unfinished save became the file";
    }
    EXPECT_TRUE(qeltest::pathExists(folder + running));
    const std::string log = qeltest::readFileBytes(folder + "KR7Vindledemo.log");
    EXPECT_NE(log.find("left behind by a save that did not finish"), std::string::npos);
}

TEST(SaveCrash, TemporaryNamesAreRecognised) {
    struct Case {
        const char* name;
        bool temporary;
        const char* target;
        long pid;
    };
    const Case cases[] = {
        {"KR7Vindledemo.hst.tmp123.0", true, "KR7Vindledemo.hst", 123},
        {"KR7Vindledemo.pro.P00000001.tmp9.44", true, "KR7Vindledemo.pro.P00000001", 9},
        {"KR7Vindledemo.hst", false, "", 0},
        {"KR7Vindledemo.hst.tmp.0", false, "", 0},
        {"KR7Vindledemo.hst.tmp12.", false, "", 0},
        {"KR7Vindledemo.hst.tmp1x.0", false, "", 0},
        {".tmp1.0", false, "", 0},
    };
    for (const Case& c : cases) {
        std::string target;
        long pid = 0;
        EXPECT_EQ(SafeFileWriter::parseTemporaryName(c.name, &target, &pid), c.temporary) << c.name;
        if (!c.temporary) continue;
        EXPECT_EQ(target, c.target) << c.name;
        EXPECT_EQ(pid, c.pid) << c.name;
    }
}

TEST(SaveCrash, FilesAlwaysHoldACompleteRecordWhenTheSaverIsKilled) {
    qeltest::BareEngine engine;
    const std::random_device::result_type seed = std::random_device{}();
    std::mt19937 random(seed);
    // Microseconds before the kill; a save syncs its file, which takes a while on some disks.
    std::uniform_int_distribution<int> pause(0, 250000);
    auto settings = std::make_unique<std::vector<uint8_t>>(GameConfiguration::kSize);
    auto profileBytes = std::make_unique<std::vector<uint8_t>>(ProfileManager::kSize);
    int64_t lastSettings = 0, lastProfiles = 0;
    int kills = 0;
    const std::string settingsPath = engine.home().userFolder() + "KR7Vindledemo.hst";
    const std::string profilesPath = engine.home().userFolder() + "KR7Vindledemo.pro";
    for (int attempt = 0; attempt < 40; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever();
        if (attempt == 0) {
            // The first child lives until both files exist (for at most ten seconds).
            for (int wait = 0; wait < 1000 && !(qeltest::pathExists(settingsPath) && qeltest::pathExists(profilesPath)); ++wait)
                usleep(10000);
        }
        usleep(static_cast<useconds_t>(pause(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status)) ++kills;

        const bool haveSettings = qeltest::pathExists(settingsPath);
        if (haveSettings || lastSettings > 0) {
            ASSERT_TRUE(PackedContainer::readPackedFile(getUserFolder(), L"KR7Vindledemo.hst", L"4.22",
                                                        settings->data(), GameConfiguration::kSize))
                << "attempt " << attempt << ", seed " << seed;
            const int64_t round = roundOf(*reinterpret_cast<const GameConfiguration*>(settings->data()));
            ASSERT_GE(round, 1) << "a settings record mixed from two saves, attempt " << attempt << ", seed " << seed;
            lastSettings = round;
        }
        const bool haveProfiles = qeltest::pathExists(profilesPath);
        if (haveProfiles || lastProfiles > 0) {
            ASSERT_TRUE(PackedContainer::readPackedFile(getUserFolder(), L"KR7Vindledemo.pro", L"4.22",
                                                        profileBytes->data(), ProfileManager::kSize))
                << "attempt " << attempt << ", seed " << seed;
            const int64_t round = roundOf(*reinterpret_cast<const ProfileManager*>(profileBytes->data()));
            ASSERT_GE(round, 1) << "a profile record mixed from two saves, attempt " << attempt << ", seed " << seed;
            lastProfiles = round;
        }
    }
    EXPECT_GT(kills, 0);
    EXPECT_GT(lastSettings, 0) << "no save ever completed";
    EXPECT_GT(lastProfiles, 0) << "no save ever completed";
}
