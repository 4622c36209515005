// DroidTrain: one member of a droid wave's train: a droid (which does not turn) or a food bubble
// of a shared random food, made a member of the train's group, parked far below the playfield,
// then its wait, its path and its removal at the path's end. The members start one gap apart
// after the head, with a gap of two steps behind the head and in front of a closing droid.
#pragma once

#include <cstdint>

#include "Droid.h"
#include "DroidA.h"
#include "DroidB.h"
#include "EnemyGroup.h"
#include "FoodBubble.h"
#include "WaveSpawn.h"

class DroidTrain {
public:
    enum Kind { DROID_A, DROID_B, BUBBLE };

    // Seconds the member at the place waits after its train is released.
    static double waitBefore(double gap, int32_t place, bool closingDroid) {
        return gap * (place + 1) + (place > 0 ? gap : 0.0) + (closingDroid ? gap : 0.0);
    }

    // The member; `path` builds its path motion, after its wait is queued.
    template <class Path>
    static Enemy* member(const char* function, EnemyGroup* train, Kind kind, double wait, Path path) {
        Enemy* m = nullptr;
        if (kind == BUBBLE) {
            m = WaveSpawn::spawn<FoodBubble>(function, [](FoodBubble* b) { b->construct(FoodBubble::randomFoodType(true)); });
        } else {
            m = kind == DROID_A ? static_cast<Enemy*>(WaveSpawn::enemy<DroidA>(function))
                                : static_cast<Enemy*>(WaveSpawn::enemy<DroidB>(function));
            m->navigator->setOrientationMode(0);
        }
        train->sendAddMember(m);
        m->navigator->jumpTo(nullptr, Vector(0.0f, -2048.0f, 0.0f), 0.0f, 0.0f);
        m->navigator->addMotion(WaveSpawn::wait(function, wait));
        m->navigator->addMotion(path());
        m->navigator->addMotion(WaveSpawn::removal(function));
        return m;
    }
};
