// GameStatistics: the arithmetic of the controller's statistics records: conversion to and from
// the profile's stored record, adding one record into another by the stored record's rules, and
// the career medals a wave or a planet earned.
#pragma once

#include <cstdint>

#include "GameController.h"
#include "Stats.h"

class GameStatistics {
public:
    // The medals in the order of the profile's medal counters (counter 0 holds the keys).
    enum Medal : int32_t {
        WAVE30MULTIKILL, WAVE90COINS, WAVE90ACCURACY, WAVE90FOOD, PLANET90KILLRATIO, PLANETNODEATHS,
        PLANETNOMISSILES, PLANETNOSATELLITES, PLANETNOPOWERUPS, NUMCAREERMEDALS
    };
    // The medal's counter in the profile record.
    static int32_t awardSlot(int32_t medal) { return 1 + medal; }

    static Stats toStats(const PlayStats& from);
    static PlayStats fromStats(const Stats& from);
    // into += from, with the stored record's carry of the score, halving of the damage pair and
    // the larger multikill.
    static void accumulate(PlayStats& into, const PlayStats& from);
    // collected / spawned of at least nine in ten, computed in single precision (so exactly nine
    // in ten, which is just below 0.9 there, does not pass).
    static bool ratioPasses(int32_t collected, int32_t spawned);
    // Marks earned[m] for each medal the wave (and, when planet is given, the planet) earned;
    // returns how many.
    static int32_t medalsEarned(const PlayStats& wave, const PlayStats* planet, bool earned[NUMCAREERMEDALS]);
};
