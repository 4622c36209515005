// Gives the current player under the HOME it is given a career to look at, through the game's own
// profile file: keys to spend, medals won once, twice and five times, and career figures (a score
// past a billion, a long flight). The program test of the career screens runs it between a first
// run of the game, which makes the player, and the run that opens the screens.
//
//   career_profile_writer <HOME of the game>           writes the career
//   career_profile_writer <HOME of the game> --show    prints "keys <n> unlocked <i> <j> ..." of it
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Global.h"
#include "ProfileData.h"
#include "TestSupport.h"

namespace {

// An application object that never builds menus: the current profile and its file only.
class ProfileApplication : public Global {
public:
    void createMenus() override {}
};

int fail(const char* why) {
    std::fprintf(stderr, "career_profile_writer: %s\n", why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool show = argc == 3 && std::string(argv[2]) == "--show";
    if (argc != 2 && !show) return fail("usage: career_profile_writer <HOME of the game> [--show]");
    qeltest::BareEngine engine;
    setenv("HOME", argv[1], 1);
    ProfileApplication app;
    theApplication = &app;
    int status = 0;
    if (!app.profileManager.load() || app.profileManager.countProfiles() == 0) {
        status = fail("no profile in the user folder");
    } else if (show) {
        const ProfileData& p = app.profileManager.getCurrentProfile();
        std::printf("keys %d unlocked", p.awards[0].get());
        for (int32_t i = 0; i < ProfileData::kUnlockables; ++i)
            if (p.unlocked[i]) std::printf(" %d", i);
        std::printf("\n");
    } else {
        ProfileData& p = app.profileManager.getCurrentProfile();
        p.awards[0].set(60);   // keys: enough for the cheap items, not for the dear ones
        const int32_t medals[][2] = {{0, 1}, {4, 2}, {12, 5}, {14, 1}};
        for (const auto& m : medals) p.awards[1 + m[0]].set(m[1]);
        Stats& s = p.careerStats;
        s.score.set(234567890);
        s.scoreBillions.set(1);
        s.playTime = 101.0 * 3600.0 + 62.0;
        s.missionsFlown.set(1234);
        s.missionsCompleted.set(7);
        s.missilesUsed.set(55);
        s.livesLost.set(89);
        s.keysCollected.set(321);
        s.shotsFired.set(80000);
        s.shotsImpacted.set(60000);
        s.powerupsSpawned.set(400);
        s.powerupsCollected.set(300);
        s.enemiesSpawned.set(50000);
        s.enemiesKilled.set(45000);
        if (!app.profileManager.save()) status = fail("the profile could not be saved");
    }
    theApplication = nullptr;
    return status;
}
