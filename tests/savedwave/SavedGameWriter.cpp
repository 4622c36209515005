// Writes a solo game saved at a given wave index into the user folder under the HOME it is given,
// through the game's own saving: the current profile there plays a game whose waves end at once from
// the index before on, until the controller has saved its progress at the index. The program tests
// that continue a game at a wave run it (write_saved_game in tests/program/menu_helpers.bash), then
// continue that game in the real program.
//
// A saved game's digest is seeded with the names of every registered class, so this program links
// the game's registering libraries whole, as the game does, and takes the harness's own few test
// classes out of the registry before the game saves: what it writes is what the game would write.
//
//   saved_game_writer <HOME of the game> <wave index, 1 to 119> [ships, 1 to 99]
//
// The ships the player holds in the save are five unless the third argument gives them: a test whose
// simple bot plays a hard wave (and loses ships when a busy machine slows its looks) asks for more.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "GameController.h"
#include "GameHarness.h"
#include "Global.h"
#include "PlayerInfo.h"
#include "ProfileData.h"
#include "QelNetwork.h"
#include "RuntimeClass.h"
#include "RuntimeClassManager.h"
#include "TestSupport.h"
#include "WaveTable.h"

using namespace gametest;

namespace {

// An application object that never builds menus: the current profile and its files only.
class SavedWaveApplication : public Global {
public:
    void createMenus() override {}
};

// The classes and calls that the harness and its battle helpers register for tests take ids in
// 0x7e5b0000 to 0x7e5cffff, never the game's; a saved game lists the registry, so a test class left
// in it would make the game refuse the save. The whole block goes, so a new helper class cannot.
bool isHarnessClass(uint32_t id) { return (id >> 16) == 0x7e5bu || (id >> 16) == 0x7e5cu; }

// False when the registry starts with a test class, which this cannot unlink.
bool unlinkHarnessClasses() {
    RuntimeClass* head = RuntimeClassManager::getInstance()->getHead();
    if (head && isHarnessClass(head->classId)) return false;
    for (RuntimeClass* c = head; c; c = c->nextClass)
        while (c->nextClass && isHarnessClass(c->nextClass->classId)) c->nextClass = c->nextClass->nextClass;
    return true;
}

int fail(const char* why) {
    std::fprintf(stderr, "saved_game_writer: %s\n", why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4)
        return fail("usage: saved_game_writer <HOME of the game> <wave index, 1 to 119> [ships, 1 to 99]");
    char* end = nullptr;
    const long index = std::strtol(argv[2], &end, 10);
    if (!end || *end != '\0' || index < 1 || index >= WaveTable::NUMWAVES) return fail("the wave index is not 1 to 119");
    long ships = 0;
    if (argc == 4) {
        ships = std::strtol(argv[3], &end, 10);
        if (!end || *end != '\0' || ships < 1 || ships > 99) return fail("the ships are not 1 to 99");
    }
    const int32_t target = static_cast<int32_t>(index);
    qeltest::BareEngine engine;
    // The profile and the saved game go where the game run under that HOME looks for them.
    setenv("HOME", argv[1], 1);
    int status = 0;
    {
        SavedWaveApplication app;
        theApplication = &app;
        if (!app.profileManager.load() || app.profileManager.countProfiles() == 0) {
            status = fail("no profile in the user folder");
        } else {
            PlainWaves plain;
            GameHarness game(1);
            GameController* gc = game.controller(game.server());
            if (!unlinkHarnessClasses()) {
                status = fail("a test class heads the class registry");
            } else {
                THEROLE = game.server();
                if (ships > 0) game.playerOf(0, game.server())->setLives(static_cast<int32_t>(ships));
                gc->sendSetWave(target - 1);
                THEROLE = nullptr;
                if (!game.runUntil([&] { return gc->wave == target && gc->state == GameController::STATE_PREPAREWAVE; },
                                   120.0))
                    status = fail("the game never reached the wave");
            }
        }
        if (status == 0 && !app.profileManager.getCurrentProfile().hasWaveSave) status = fail("no wave save was made");
        if (status == 0 && !app.profileManager.save()) status = fail("the profile could not be saved");
        theApplication = nullptr;
    }
    return status;
}
