// What the battle and wave benchmarks share: the guns' names, the field of 100 enemy circles that
// four ships fire into over loopback UDP, and the search for the new gun that makes the most
// objects per second there (the circles never die and no wave comes, so everything the server
// registers is the guns' own: shots, missiles, outlets and their effects).
#pragma once

#include <cstddef>
#include <cstdint>

namespace benchguns {

constexpr int32_t kPlayers = 4;
constexpr int32_t kMachineGun = 7;

// By weapon type number (Weapon::createByType).
extern const char* const kGunNames[];
constexpr int32_t kGunCount = 10;

// The eight guns that came after the machine gun and the ion gun, by type number.
constexpr int32_t kNewGuns[] = {3, 6, 1, 8, 2, 9, 4, 5};

struct FieldFigures {
    int32_t frames = 0;
    double seconds = 0.0;        // measured game time
    double serverCpu = 0.0;      // seconds per frame
    double bytesPerClient = 0.0; // per second
    int32_t shotsFired = 0;      // the whole game, warm-up included
    int32_t hits = 0;
    size_t mostObjects = 0;      // the most the server held at once
    int32_t registered = 0;      // objects the server registered while measured
};

// Four ships hold fire with the gun at the level into the circles: warmUp seconds of game time,
// then `measured` seconds counted. circlesAlone: a wave that never ends and brings no enemies, so
// the circles are all there is for the whole time; else the game's own waves run their course
// beside them. False when the game did not come together.
bool fireIntoCircles(int32_t gun, int32_t level, double warmUp, double measured, bool circlesAlone,
                     FieldFigures& out);

struct Busiest {
    int32_t gun = -1;
    double objectsPerSecond = 0.0;
};

// Each new gun at the level for a short while among the circles alone; prints one line per gun
// when told to.
Busiest findBusiestNewGun(int32_t level, bool printEach);

}  // namespace benchguns
