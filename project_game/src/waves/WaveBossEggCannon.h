// WaveBossEggCannon: the last wave of the game: the fighting egg cannon alone. The wave ends when
// the cannon and what it launched are gone.
#pragma once

#include "Wave.h"

class WaveBossEggCannon : public Wave {
    QEL_DECLARE_CLASS()
public:
    WaveBossEggCannon();
    void local_preCreateWave() override;
    void local_createWave() override;
};
